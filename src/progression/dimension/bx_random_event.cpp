#include "progression/dimension/bx_random_event.h"

#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "platform/random.h"
#include "progression/rewards/coins.h"

namespace tw {
namespace {

Vec2 effectPoint(const BXBattleUnit& knight) {
    return knight.EffectPlayPos ? knight.EffectPlayPos->worldPosition() : knight.object().worldPosition();
}

/// The knights alive when the step begins; one that falls meanwhile drops out.
std::vector<Ref<BXBattleUnit>> livingKnights(const Ref<BXBattleManager>& battle) {
    std::vector<Ref<BXBattleUnit>> knights;
    if (!battle) return knights;
    for (const Ref<BXBattleUnit>& knight : battle->remainingHeroUnits)
        if (knight) knights.push_back(knight);
    return knights;
}

}  // namespace

TW_COMPONENT(BXRandomEvent) {
    TW_OPTIONAL(battleManager);
    TW_FIELD(skillLastTime);
    TW_FIELD(eventSelectPanel);
    TW_FIELD(eventBg);
    TW_OPTIONAL(goldController);
    TW_OPERATION(InitEvent);
    TW_OPERATION(leftDoorBtnTapped);
    TW_OPERATION(rightDoorBtnTapped);
    TW_OPERATION(contineBtnTapeed);
    TW_OPERATION(closeEventLayer);
}

void BXRandomEvent::InitEvent() {
    // The layer also serves scenes without a battle (the run panels' preview), so the battle is found when it opens.
    if (!battleManager)
        if (const Ref<BXGameController> battle = BXGameController::Instance()) battleManager = battle->_battleManager;
    isProcessing = false;
    eventBg->object().setActive(false);
    eventSelectPanel->setActive(true);
}

void BXRandomEvent::doorTapped() {
    if (isProcessing) return;
    isProcessing = true;
    eventSelectPanel->setActive(false);
    if (BXGameManager::Instance().alwaysGoodEvent) {
        chooseAGoodEvent();
    } else {
        getARandomEvent();
    }
}

void BXRandomEvent::getARandomEvent() {
    if (randomRange(0, 2) == 1) {
        chooseAGoodEvent();
    } else {
        chooseABadEvent();
    }
}

void BXRandomEvent::chooseAGoodEvent() {
    switch (randomRange(0, 3)) {
        case 0: recoverAllStatus(); break;
        case 1: getGoldBonus(); break;
        default: skipFiveLevels(); break;
    }
}

void BXRandomEvent::chooseABadEvent() {
    if (randomRange(0, 2) == 1) {
        allHeroPoison();
    } else {
        allHeroSleep();
    }
}

void BXRandomEvent::finish() {
    if (battleManager && battleManager->gameManager) battleManager->gameManager->hideEventLayer();
}

void BXRandomEvent::showGoodPicture(int index) {
    eventBg->setSprite("Sprites/EventImage/goodEvent" + std::to_string(index));
    eventBg->object().setActive(true);
}

Sequence BXRandomEvent::IERecoverAllStatus() {
    showGoodPicture(1);
    WMEffectManager& effects = WMEffectManager::Instance();
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager))
        effects.playCommonEffectHeal(effectPoint(*knight));
    co_await waitSeconds(skillLastTime);
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager)) {
        if (knight->_hpController) knight->_hpController->recoverHp();
        effects.playCommonEffectHpMpBuff(effectPoint(*knight), true);
        knight->PurifyStates();
    }
    co_await waitSeconds(skillLastTime);
    eventBg->object().setActive(false);
    finish();
}

Sequence BXRandomEvent::IEGetGoldBonus() {
    showGoodPicture(2);
    if (goldController) goldController->showGold(Number(kGoldBonus), EnemyType::Normal);
    co_await waitSeconds(skillLastTime);
    if (goldController) goldController->hideGold();
    eventBg->object().setActive(false);
    finish();
}

Sequence BXRandomEvent::IESkipFiveLevels() {
    showGoodPicture(3);
    co_await waitSeconds(skillLastTime);
    BXGameManager::Instance().currentLevel += kSkippedLevels;
    co_await waitSeconds(skillLastTime);
    eventBg->object().setActive(false);
    finish();
}

Sequence BXRandomEvent::IEAllHeroSleep() {
    eventBg->object().setActive(false);
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager))
        WMEffectManager::Instance().playCommonEffectSleep(effectPoint(*knight));
    co_await waitSeconds(skillLastTime);
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager)) {
        if (knight->immuneNegtiveEffect) {
            if (knight->_hpController) knight->_hpController->getDamaged(Number(), false, {}, false);
        } else if (knight->_currentSleepState != BXConstants::SleepType::Sleep) {
            knight->_currentSleepState = BXConstants::SleepType::Sleep;
            knight->sleepStateLastTimes = kSleepTurns;
            knight->showSleepState();
        }
    }
    co_await waitSeconds(skillLastTime);
    finish();
}

Sequence BXRandomEvent::IEAllHeroPoison() {
    eventBg->object().setActive(false);
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager)) {
        WMEffectManager::Instance().playCommonEffectPoisonHint(effectPoint(*knight));
        co_await waitSeconds(kPoisonHintSeconds);
        if (knight) WMEffectManager::Instance().playCommonEffectPoison(effectPoint(*knight));
    }
    co_await waitSeconds(skillLastTime);
    for (const Ref<BXBattleUnit>& knight : livingKnights(battleManager)) {
        if (knight->immuneNegtiveEffect) {
            if (knight->_hpController) knight->_hpController->getDamaged(Number(), false, {}, false);
        } else if (knight->_currentSleepState != BXConstants::SleepType::Sleep) {
            knight->_currentHealthState = BXConstants::HealthType::Poisoning;
            knight->healthStateLastTimes = kPoisonTurns;
            knight->showUnhealthState();
        }
    }
    co_await waitSeconds(skillLastTime);
    finish();
}

}  // namespace tw
