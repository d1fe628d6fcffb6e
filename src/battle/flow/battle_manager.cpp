/*
 * Runs a battle turn by turn, from building the unit lists to the next wave or the end of the run.
 * BattleInit() fills the lists, NextActionUnit() gives the front unit its turn, and a tap, auto
 * battle or the enemy's choice sets skill and target before HandleAction() starts the skill.
 * update() is where a waiting turn picks up taps and potions. The delayed steps that hand out
 * turns carry battleInitCount and stop if the lists were rebuilt meanwhile. The target choosers
 * share currentSkill, targetUnit and targetUnitTag, which HandleAction() reads.
 */
#include "battle/flow/battle_manager.h"

#include <algorithm>
#include "battle/flow/dda_manager.h"
#include "services/analytics/af_helper.h"
#include "services/online/eh_achieve_lead.h"

#include "battle/bar/action_bar.h"
#include "battle/bar/action_panel.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/divine/ability_layer.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/flow/game_ui_controller.h"
#include "battle/flow/turn_rules.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "items/potions/eh_potion_functions.h"
#include "items/potions/eh_potion_panel.h"
#include "platform/log.h"
#include "platform/random.h"
#include "services/ads/eh_ads_controller.h"
#include "skills/divine/ability_data.h"
#include "skills/panels/skill_panels.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

// The optional links may be absent in a scene, so the methods below test the ones they use for
// null.
TW_COMPONENT(BXBattleManager) {
    TW_OPTIONAL(actionBarManager);
    TW_OPTIONAL(achieveLead);
    TW_OPTIONAL(actionPanelPos);
    TW_OPTIONAL(actionPanelHidePos);
    TW_OPTIONAL(potionButton);
    TW_OPTIONAL(heroStatusInfoPanel);
    TW_OPTIONAL(cancelButton);
    TW_OPTIONAL(potionPanel);
    TW_OPTIONAL(f);
    TW_OPTIONAL(freeCoin);
    TW_OPTIONAL(coinImg);
    TW_OPTIONAL(goldTarget);
    TW_OPTIONAL(skilCastCenterPos);
    TW_OPTIONAL(abilityLayer);
    TW_FIELD(WAIT_FOR_NEXT_UNIT_TIME);
    TW_OPERATION(ResumeToManual);
    TW_OPERATION(potionBtnTapped);
    TW_OPERATION(freeCoinTapped);
}

namespace {

// Seconds during which further taps are dropped after one was taken.
constexpr float kTouchLock = 0.5f;
// HandleAction() compares before it adds, so a count of 8 still rises to 9 and then stays.
constexpr int kMostHits = 8;
constexpr float kPotionPanelScale = 0.75f;
constexpr float kFreeCoinEvery = 120;
constexpr float kFreeCoinFlight = 30;
constexpr float kFreeCoinFrom = 700;
// showFreeCoin() still shows the coin at a count of 4 and stops from 5 on.
constexpr int kMostFreeCoins = 4;
constexpr int kFreeCoinDivisor = 100;
/// A draw from 0 to 99 above this pays the coin at once; the rest offer five times as much for a video.
constexpr int kFreeCoinOfferBelow = 29;
constexpr int kFreeCoinOfferTimes = 5;
constexpr int kToastOrder = 901;

// A null Ref counts as not living, so callers need no test of their own.
bool living(const Ref<BXBattleUnit>& unit) {
    return unit && !unit->isDead;
}

}  // namespace

// Without loaded settings the battle counts as manual.
bool BXBattleManager::isAutoBattle() {
    const auto& settings = BXDataManager::Instance().settingData;
    return settings && settings->isAutoBattle();
}

bool BXBattleManager::isPausedInPlay() {
    const BXGameManager& game = BXGameManager::Instance();
    return game.isGamePaused && !game.isGameFinished;
}

void BXBattleManager::wake() {
    // The battle's timed rewards (the free coin, the boost time) ask whether the clock is trusted.
    EHTimeManager::Instance().checkRealNetTime(false);
    if (!actionBarManager) actionBarManager = object().inChildren<BXActionBarManager>();
    gameManager = object().inParents<BXGameController>();
    if (!gameManager) gameManager = BXGameController::Instance();
    // A potion that waited for its target when the last battle was left is not carried into this one.
    BXGameManager::Instance().isUsingPotion = false;
    DDAManager& difficulty = DDAManager::Instance();
    // Linked before Init(), so that the manager is already in place when Init() runs.
    difficulty.BattleManager = Ref<BXBattleManager>(this);
    difficulty.Init();
    if (freeCoin) freeCoin->setActive(false);
    run(IEFreeCoinTimer());
    // An open skill detail holds text in the old language; showing the same skill and cost again
    // rewrites it. A closed panel is left alone, since it is filled anew when it opens.
    onLanguageChange(*this, [this] {
        if (skillDetail && skillDetail->object().activeSelf() && _detailSkill >= 0)
            showSkillDetail(_detailSkill, _detailMp);
    });
}

void BXBattleManager::BattleInit() {
    BXGameManager& game = BXGameManager::Instance();
    // Raising the count cancels the delayed steps of the previous lists: each compares the number
    // it was started with and stops when they differ.
    ++battleInitCount;
    game.isGaming = true;
    isWaitingPlayerAction = false;
    allUnits.clear();
    allHeroUnits.clear();
    allEnermyUnits.clear();
    remainingHeroUnits.clear();
    remainingEnermyUnits.clear();
    if (gameManager) {
        for (const Ref<BXBattleUnit>& unit : gameManager->placedUnits()) {
            if (!unit || unit->object().isDoomed()) continue;
            unit->_battleManager = Ref<BXBattleManager>(this);
            if (unit->object().tag == HERO_TAG) {
                allHeroUnits.push_back(unit);
                // Fallen knights are left out here but stay in allHeroUnits and allUnits, so a
                // skill or potion that may target the dead can still mark them.
                if (!unit->isDead) remainingHeroUnits.push_back(unit);
                allUnits.push_back(unit);
            }
        }
        for (const Ref<BXBattleUnit>& unit : gameManager->placedUnits()) {
            // A fallen enemy stays out when a revive rebuilds the lists.
            if (!unit || unit->object().isDoomed() || unit->object().tag != ENERMY_TAG || unit->isDead) continue;
            unit->_battleManager = Ref<BXBattleManager>(this);
            allEnermyUnits.push_back(unit);
            remainingEnermyUnits.push_back(unit);
            allUnits.push_back(unit);
        }
    }
    // The order is settled before the action bar receives the list.
    ListUnitActionOrder();
    if (actionBarManager) actionBarManager->ActionInit(allUnits);
    if (gameManager) gameManager->checkHeroesStatus();
}

// Does no range check; both indexes must lie inside allUnits.
void BXBattleManager::swapTwoUnit(int i, int j) {
    std::swap(allUnits[i], allUnits[j]);
}

// speedOrder() returns indexes into the speeds it was given, so that list must line up with
// allUnits entry by entry. The units are not tested for null because BattleInit() adds none that
// are.
void BXBattleManager::ListUnitActionOrder() {
    std::vector<int> speeds;
    for (const Ref<BXBattleUnit>& unit : allUnits) speeds.push_back(unit->getUnitSpeed());
    std::vector<Ref<BXBattleUnit>> ordered;
    for (const int index : speedOrder(speeds)) ordered.push_back(allUnits[index]);
    allUnits = std::move(ordered);
}

// The count is read now, at the call, and not after the wait; otherwise the comparison in
// IENextUnit() could not notice a rebuild.
void BXBattleManager::showNextActionUnit() {
    run(IENextUnit(battleInitCount));
}

Sequence BXBattleManager::IENextUnit(int initCount) {
    co_await waitSeconds(WAIT_FOR_NEXT_UNIT_TIME * 2);
    // An arrival on the bar of a wave that was rebuilt since hands no turn to the new one.
    if (initCount != battleInitCount) co_return;
    NextActionUnit();
}

void BXBattleManager::checkCurrentUnitTag() {
    // With no current unit the tag falls to the enemy side.
    currentActionUnitTag = currentActionUnit && currentActionUnit->isHero() ? HERO_TAG : ENERMY_TAG;
}

// Gives the next living unit its turn and stops as soon as one side has nobody left. A manual
// knight's turn ends this call in a waiting state that update() takes up; auto battle and enemies
// go on to HandleAction() in the same call.
void BXBattleManager::NextActionUnit() {
    BXGameManager& game = BXGameManager::Instance();
    while (!remainingEnermyUnits.empty() && !remainingHeroUnits.empty() && !allUnits.empty()) {
        if (currentActionUnit && !currentActionUnit->object().isDoomed()) currentActionUnit->showActionSign(false);
        currentActionUnit = allUnits.front();
        // The unit moves to the back before it acts, so the queue keeps its order: from A, B, C
        // unit A acts and B, C, A remains. Dead units stay in the queue and are skipped when they
        // reach the front.
        std::rotate(allUnits.begin(), allUnits.begin() + 1, allUnits.end());
        if (!living(currentActionUnit)) continue;
        // The card changes with the turn, in the same frame.
        refreshHeroStatusInfo();

        // Counts turns of living units on both sides, sleepers included. When 1 becomes 0 here,
        // dropSpentPowers() removes the power before this unit acts.
        if (abilityAttack > 0) --abilityAttack;
        dropSpentPowers();

        // A sleeper's turn consists of its state and regeneration checks. In speed mode the loop
        // passes straight on to the next unit.
        if (currentActionUnit->_currentSleepState == BXConstants::SleepType::Sleep) {
            currentActionUnit->checkStates();
            currentActionUnit->checkHpRegenStates();
            currentActionUnit->checkMpRegenStates();
            if (!game.enableSpeedMode) return;
            continue;
        }

        currentActionUnit->showActionSign(true);
        currentActionPanel = currentActionUnit->_apController;
        checkCurrentUnitTag();
        currentActionUnit->checkStates();
        currentActionUnit->checkHpRegenStates();
        currentActionUnit->checkMpRegenStates();
        // The checks above can end in the unit's death, so it is tested again although it was
        // living when picked.
        if (currentActionUnit->isDead) {
            // The bar stopped for this turn; nobody else would set it going.
            startActionBar(game.currentLevel);
            return;
        }
        if (!currentActionPanel) {
            startActionBar(game.currentLevel);
            return;
        }

        // The skill is left to the player: the potion button appears and the waiting flag lets
        // update() accept a tap.
        if (currentActionUnit->isHero() && !isAutoBattle()) {
            currentActionPanel->showActionPanel();
            if (potionButton) potionButton->setActive(true);
            if (cancelButton) cancelButton->setActive(false);
            isWaitingPlayerAction = true;
            return;
        }
        if (currentActionUnit->isHero()) {
            // The skill comes first, because chooseAutoBattleTarget() reads the panel's
            // _currentSkill to know which side to aim at.
            currentActionPanel->chooseASkillFromSkillGroup();
            chooseAutoBattleTarget();
        } else {
            // The panel comes first here too, since chooseRandomHeroToAttack() takes currentSkill
            // from it.
            currentActionPanel->showActionPanel();
            chooseRandomHeroToAttack();
        }
        HandleAction();
        return;
    }
}

// Starts currentSkill on targetUnit. A missing skill, or a target tag that does not match the
// skill's, returns before anything changes, so a waiting turn goes on waiting.
void BXBattleManager::HandleAction() {
    if (!currentSkill || targetUnitTag != currentSkill->TargetTag) return;
    hideOptionalTarget();
    if (currentActionUnit) {
        for (const Ref<BXBattleUnit>& enemy : allEnermyUnits) {
            if (!enemy) continue;
            if (currentActionUnit->lastBattleUnit == targetUnit) {
                if (targetUnit && targetUnit->battleTimes <= kMostHits) ++targetUnit->battleTimes;
            } else {
                enemy->battleTimes = 0;
            }
        }
        // Remembered so that a repeated target counts as a combo next time.
        currentActionUnit->lastBattleUnit = targetUnit;
    }
    // Cleared before the skill starts, so that update() takes no second action for this turn.
    isWaitingPlayerAction = false;
    if (potionButton) potionButton->setActive(false);
    // Starting a skill that is still processing does not count as another turn.
    if (!currentSkill->isProcessing) ++turnsStarted;
    currentSkill->StartSkill(currentActionUnit, targetUnit);
}

// A negative initCount stands for the current lists. A caller that waited before calling can pass
// the count it began with, and the bar then stays still if the lists were rebuilt.
void BXBattleManager::startActionBar(int currentActionLevel, int initCount) {
    logInfo("startAction");
    run(IEStartActionBar(currentActionLevel, initCount < 0 ? battleInitCount : initCount));
}

Sequence BXBattleManager::IEStartActionBar(int level, int initCount) {
    co_await waitSeconds(WAIT_FOR_NEXT_UNIT_TIME);
    if (initCount != battleInitCount) co_return;
    // The level is compared as well, because nextWave() raises it before the new lists are built
    // and the count alone would still match.
    if (BXGameManager::Instance().currentLevel != level || !actionBarManager) co_return;
    actionBarManager->refreshAllUnitStates();
    actionBarManager->startAction();
}

// Also true before BattleInit() has filled the list.
bool BXBattleManager::checkBattleSuccess() const {
    return remainingEnermyUnits.empty();
}

void BXBattleManager::BattleSuccess() {
    BXGameManager& game = BXGameManager::Instance();
    // A defeat in the same blow has already ended the battle.
    if (game.isGameFinished) return;
    // Every tenth level ends on the chests, which move the battle on themselves: in the dungeons too, and the
    // dimension boss, fought at level 100, opens them before its result.
    if (game.currentLevel % 10 == 0 && gameManager && gameManager->showBonusLayer()) return;
    NextBattle();
}

void BXBattleManager::NextBattle() {
    BXGameManager& game = BXGameManager::Instance();
    BXDataManager& data = BXDataManager::Instance();
    const int n = game.currentLevel;
    // The level moves on before the result is shown, so gameSuccess() already sees n + 1.
    const auto endRun = [&] {
        game.currentLevel = n + 1;
        GameSuccess();
    };
    switch (game.gameType) {
        case GameType::Normal: {
            logInfo("Battle success!");
            AFHelper::trackLevel(n);
            if (achieveLead) {
                achieveLead->submitAchievement(n);
                achieveLead->reportScore(n);
            }
            DDAManager::Instance().CheckBattleLevel(n);
            // A tenth level stores the level after it: passing 20 records 21, passing 23 records
            // 23. A level below the record leaves it unchanged.
            if (n >= data.GetMaxPassLevel()) data.SetMaxPassLevel(n % 10 == 0 ? n + 1 : n);
            data.SetNewBestLevel(n);
            if (n % 100 != 0) {
                goOnToNextWave(n);
            } else if (n == 100) {
                auto& settings = data.settingData;
                // The first pass of level 100 ends the run whatever the dimension. Later passes go
                // on if the dimension is above 0 and end the run otherwise.
                if (settings->firstTimePass100() == 0) {
                    logInfo("Pass 100th level");
                    settings->firstTimePass100(1);
                    data.SetMaxPassLevel(101);
                    endRun();
                } else if (data.GetDimension() > 0) {
                    goOnToNextWave(n);
                } else {
                    data.SetMaxPassLevel(101);
                    endRun();
                }
            } else if (data.GetDimension() >= n / 100 && n < data.getUnlockedChapter() * 500 + 500) {
                // Every further hundredth level needs a dimension of at least n / 100 and must lie
                // below the chapter's limit. Level 300 needs dimension 3; with unlocked chapter 0
                // the limit is 0 * 500 + 500, so level 500 ends the run, while chapter 1 moves the
                // limit to 1000.
                goOnToNextWave(n);
            } else {
                data.SetMaxPassLevel(n + 1);
                endRun();
            }
            break;
        }
        case GameType::Hut:
        case GameType::Mountain:
            // These two modes go straight to nextWave(), without the offer of powers that
            // goOnToNextWave() may make, and they end at level 100.
            if (n < 100) {
                if (data.GetMaxPassLevel() < n) data.SetMaxPassLevel(n);
                nextWave(n);
            } else {
                data.SetMaxPassLevel(100);
                endRun();
            }
            break;
        case GameType::DimensionBoss:
            // The boss is a single fight, so currentLevel stays as it is.
            data.playerData->killDimensionBoss.add(1);
            GameSuccess();
            break;
        default: break;
    }
}

void BXBattleManager::nextWave(int wonLevel) {
    BXGameManager& game = BXGameManager::Instance();
    // Set first, because setCurrentLevel() below takes no argument and because a delayed bar start
    // for the old level has to find a different one.
    game.currentLevel = wonLevel + 1;
    // Surviving knights carry their skill controllers into the next wave, so the used marks are
    // cleared here.
    for (const Ref<BXBattleUnit>& knight : remainingHeroUnits)
        if (knight && knight->_apController)
            for (const Ref<BXBasicSkillController>& skill : knight->_apController->skillGroups)
                if (skill) skill->isUsed = false;
    if (gameManager) {
        gameManager->playNextLevelAnim();
        gameManager->setCurrentLevel();
    }
}

void BXBattleManager::goOnToNextWave(int wonLevel) {
    ChangeHeromodelToIdle();
    if (!abilityLayer) abilityLayer = scenes().findFirst<EhTowerAbilityLayer>(Search::All);
    // The offer pauses the run; its closing takes it on to the next wave.
    if (abilityLayer && !_waveAfterPowers && EhTowerAbilityLayer::CheckShow()) {
        // Holds the won level while the offer is open, and 0 means that none is pending. While it
        // is set, a second call opens no further offer.
        _waveAfterPowers = wonLevel;
        abilityLayer->object().setActive(true);
        BXGameManager::Instance().pauseGameFor(Ref<Object>(abilityLayer->object()));
        return;
    }
    nextWave(wonLevel);
}

// Takes up the wave that goOnToNextWave() put off. The exchange empties the stored level, so a
// second closing does nothing.
void BXBattleManager::AbilityLayerClosed() {
    const int wonLevel = std::exchange(_waveAfterPowers, 0);
    if (!wonLevel) return;
    BXGameManager& game = BXGameManager::Instance();
    if (abilityLayer) game.releasePause(abilityLayer->object());
    // Another overlay may still hold the game, so the flag is recomputed from the remaining
    // overlays and not simply cleared.
    game.isGamePaused = game.pausedByOverlay();
    if (game.isGameFinished) return;
    run(IENextWaveAfterOverlays(wonLevel));
}

Sequence BXBattleManager::IENextWaveAfterOverlays(int wonLevel) {
    // The offer closes itself after its countdown, perhaps under another overlay: the next wave waits for it.
    while (BXGameManager::Instance().isGamePaused) co_await nextFrame();
    // The run may have ended during the wait, so the test made before it is repeated.
    if (BXGameManager::Instance().isGameFinished) co_return;
    nextWave(wonLevel);
}

void BXBattleManager::showSkillDetail(int skillIndex, int mpConsume) {
    if (!skillDetail) skillDetail = scenes().findFirst<BXSkillDetailController>(Search::All);
    if (!skillDetail) return;
    // A negative index, or a turn that is not a knight's, closes the panel instead of filling it.
    if (skillIndex < 0 || !currentActionUnit || !currentActionUnit->isHero()) {
        hideSkillDetail();
        return;
    }
    // Remembered so that a language change can fill the panel again with the same values.
    _detailSkill = skillIndex;
    _detailMp = mpConsume;
    Object& panel = skillDetail->object();
    panel.setScale(1);
    skillDetail->isBattle = true;
    // Each tap rewrites the open panel; only a closed one slides in.
    if (!panel.activeSelf()) skillDetail->showSkillDetailPanel();
    skillDetail->addSkill(0, skillIndex, "", mpConsume, *currentActionUnit, currentActionUnit->getUnitID());
}

void BXBattleManager::hideSkillDetail() {
    if (skillDetail) skillDetail->object().setActive(false);
}

// Removes a power once its count is used up. NextActionUnit() lowers abilityAttack and
// startUsePotion() lowers abilityItemRate. Clearing the data pointer afterwards makes later calls
// skip the power.
void BXBattleManager::dropSpentPowers() {
    if (abilityAttack <= 0 && abilityAttackData) {
        std::erase(heroAbilities, abilityAttackData);
        abilityAttackData = nullptr;
    }
    if (abilityItemRate <= 0 && abilityItemDate) {
        std::erase(heroAbilities, abilityItemDate);
        abilityItemDate = nullptr;
    }
}

bool BXBattleManager::checkGameLose() {
    // An empty list also counts as lost, since none_of is true when there is nothing to test.
    const bool lost = std::ranges::none_of(remainingHeroUnits, living);
    if (!lost) return false;
    BXGameManager::Instance().isGamePaused = true;
    BattleFail();
    return true;
}

void BXBattleManager::BattleFail() {
    if (BXGameManager::Instance().isGameFinished) return;
    if (gameManager) gameManager->gameFail();
}

void BXBattleManager::GameSuccess() {
    if (BXGameManager::Instance().isGameFinished) return;
    if (gameManager) gameManager->gameSuccess();
}

void BXBattleManager::ChangeHeromodelToIdle() {
    for (const Ref<BXBattleUnit>& knight : remainingHeroUnits)
        if (knight) knight->changeModelAnim("idle", true, 1);
}

void BXBattleManager::ResumeToManual() {
    checkCurrentUnitTag();
    if (currentActionUnit && currentActionUnit->isHero() && currentActionPanel) currentActionPanel->showActionPanel();
}

// Targets and input

void BXBattleManager::showKnightSkillTarget(bool showDieTarget) {
    if (!currentActionPanel || !currentActionPanel->_currentSkill) return;
    markTargets(currentActionPanel->_currentSkill->TargetTag, showDieTarget);
}

// Marks the units of one side as possible targets and clears the marks of the other. Any tag other
// than the two sides returns without touching existing marks.
void BXBattleManager::markTargets(const std::string& tag, bool showDieTarget) {
    const bool heroes = tag == HERO_TAG;
    if (!heroes && tag != ENERMY_TAG) return;
    for (const Ref<BXBattleUnit>& knight : allHeroUnits) {
        if (!knight) continue;
        knight->isOptionTarget = heroes && (showDieTarget || !knight->isDead);
        knight->setOptionSignState();
    }
    for (const Ref<BXBattleUnit>& enemy : allEnermyUnits) {
        if (!enemy) continue;
        // showDieTarget has no effect on this side; a fallen enemy is not a target.
        enemy->isOptionTarget = !heroes && !enemy->isDead;
        enemy->setOptionSignState();
    }
}

// Refreshes the knights' signs without changing isOptionTarget, so the mark must already be set on
// the right knight. The enemies' marks are cleared here.
void BXBattleManager::showKnightSkillTargetSelf() {
    if (!currentActionPanel || !currentActionPanel->_currentSkill ||
        currentActionPanel->_currentSkill->TargetTag != HERO_TAG)
        return;
    for (const Ref<BXBattleUnit>& knight : allHeroUnits)
        if (knight) knight->setOptionSignState();
    for (const Ref<BXBattleUnit>& enemy : allEnermyUnits) {
        if (!enemy) continue;
        enemy->isOptionTarget = false;
        enemy->setOptionSignState();
    }
}

void BXBattleManager::hideOptionalTarget() {
    // allUnits also holds the fallen knights, so marks set with showDieTarget are cleared too.
    for (const Ref<BXBattleUnit>& unit : allUnits) {
        if (!unit) continue;
        unit->isOptionTarget = false;
        unit->setOptionSignState();
    }
}

// Without a skill, targetUnit and targetUnitTag keep their old values; HandleAction() then returns
// because currentSkill is empty.
void BXBattleManager::chooseAutoBattleTarget() {
    currentSkill = currentActionPanel ? currentActionPanel->_currentSkill : Ref<BXBasicSkillController>();
    if (!currentSkill) return;
    if (currentSkill->TargetTag == HERO_TAG) {
        targetUnitTag = HERO_TAG;
        // A target that the skill has set for itself goes before the random choice.
        if (currentSkill->_autoBattleTarget) {
            targetUnit = currentSkill->_autoBattleTarget;
        } else if (!remainingHeroUnits.empty()) {
            targetUnit = remainingHeroUnits[randomIndex(remainingHeroUnits.size())];
        }
        return;
    }
    targetUnitTag = ENERMY_TAG;
    // Takes the first remaining enemy, so auto battle keeps to the same one as long as it stays at
    // the front of the list.
    targetUnit = remainingEnermyUnits.empty() ? Ref<BXBattleUnit>() : remainingEnermyUnits.front();
}

void BXBattleManager::chooseRandomHeroToAttack() {
    currentSkill = currentActionPanel ? currentActionPanel->_currentSkill : Ref<BXBasicSkillController>();
    if (!remainingHeroUnits.empty()) targetUnit = remainingHeroUnits[randomIndex(remainingHeroUnits.size())];
    // Taunt overrides the random pick. If several knights taunt, the first in the list is hit.
    for (const Ref<BXBattleUnit>& knight : remainingHeroUnits) {
        if (knight && knight->_currentTauntState == BXConstants::TauntType::Taunt) {
            targetUnit = knight;
            break;
        }
    }
    targetUnitTag = HERO_TAG;
}

Ref<BXBattleUnit> BXBattleManager::FindOrderBattleTarget(int targetIndex) {
    // -1 means to keep the target already chosen; currentSkill and targetUnitTag are not refreshed
    // on this path.
    if (targetIndex == -1 && targetUnit) return targetUnit;
    currentSkill = currentActionPanel ? currentActionPanel->_currentSkill : Ref<BXBasicSkillController>();
    const bool knights = currentSkill && currentSkill->TargetTag == HERO_TAG;
    // The index counts within the remaining units, so the same index can mean another unit after a
    // death. Without a skill the enemy side is used.
    const std::vector<Ref<BXBattleUnit>>& side = knights ? remainingHeroUnits : remainingEnermyUnits;
    targetUnitTag = knights ? HERO_TAG : ENERMY_TAG;
    if (targetIndex < 0 || targetIndex >= static_cast<int>(side.size()) || !side[targetIndex]) {
        logError("order target is null");
        return {};
    }
    return side[targetIndex];
}

// A failed lookup leaves the previous targetUnit in place.
void BXBattleManager::chooseOrderBattleTarget(int targetIndex) {
    if (const Ref<BXBattleUnit> unit = FindOrderBattleTarget(targetIndex)) targetUnit = unit;
}

// Stores the tap for the next update(). The separate flag is needed because a tap that hit no unit
// arrives as a null Ref and still counts as a tap.
void BXBattleManager::unitTouched(Ref<BXBattleUnit> unit) {
    _touched = unit;
    _touchPending = true;
}

void BXBattleManager::update() {
    if (object().timeHeld()) return;
    refreshHeroStatusInfo();
    // A detail hidden while it still slid in comes back when its slide settles; it belongs to a turn that waits.
    if (!isWaitingPlayerAction && skillDetail && skillDetail->object().activeSelf() &&
        skillDetail->object().tag != tags::isAnim)
        hideSkillDetail();
    // The tap is taken out every frame, before the tests below, so one made during the lock or
    // outside a waiting turn is lost and does not fire later.
    const bool touched = std::exchange(_touchPending, false);
    const Ref<BXBattleUnit> unit = std::exchange(_touched, nullptr);
    if (countDownTime > 0) {
        countDownTime -= frameTime().delta;
        return;
    }
    if (!isWaitingPlayerAction) return;
    BXGameManager& game = BXGameManager::Instance();
    // Auto battle may be switched on while a turn waits for the player. The turn is then finished
    // here, in the same order as in NextActionUnit(): skill first, then target, then action.
    if (isAutoBattle()) {
        isWaitingPlayerAction = false;
        if (currentActionPanel) currentActionPanel->hideActionPanel();
        if (potionButton) potionButton->setActive(false);
        if (cancelButton) cancelButton->setActive(false);
        if (currentActionPanel) currentActionPanel->chooseASkillFromSkillGroup();
        chooseAutoBattleTarget();
        HandleAction();
        return;
    }
    if (game.isUsingPotion) {
        handlePotionInput(touched, unit);
        return;
    }
    // A passive selection acts on no tap: it is never a turn's skill.
    const Ref<BXBasicSkillController> selected =
        currentActionPanel ? currentActionPanel->_currentSkill : Ref<BXBasicSkillController>();
    if ((selected && selected->isPassive) || game.isGamePaused || game.isIntroProgess || !touched) return;
    // The lock starts even when the tap hit no unit.
    countDownTime = kTouchLock;
    if (unit) handleTouch(unit);
}

void BXBattleManager::handleTouch(const Ref<BXBattleUnit>& unit) {
    const std::string& tag = unit->object().tag;
    if (tag != HERO_TAG && tag != ENERMY_TAG) return;
    if (!unit->isOptionTarget) {
        if (isCurrSKillOnlyUseForself) WMPopoutController::CreatePopoutMessage(T("C7Knight41", 20), 901);
        return;
    }
    currentSkill = currentActionPanel ? currentActionPanel->_currentSkill : Ref<BXBasicSkillController>();
    targetUnit = unit;
    // Only the tag is taken from the unit; HandleAction() still compares it with the skill's
    // TargetTag.
    targetUnitTag = tag;
    HandleAction();
}

// Potions

void BXBattleManager::potionBtnTapped() {
    if (isAutoBattle()) {
        WMPopoutController::CreatePopoutMessage(T("AutoBattlePotionHint"), kToastOrder);
        return;
    }
    BXGameManager& game = BXGameManager::Instance();
    // The panel opens only in a turn that waits for the player, and not while a chosen potion
    // still waits for its target.
    if (!isWaitingPlayerAction || game.isUsingPotion || !potionPanel) return;
    potionPanel->object().setScale(kPotionPanelScale);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(&potionPanel->object()));
    game.pauseGameFor(Ref<Object>(&potionPanel->object()));
    potionPanel->initPotionPanel();
}

void BXBattleManager::showPotionTarget(bool showDieTarget) {
    markTargets(potionTarget, showDieTarget);
}

// A potion aimed at neither side needs no tap and starts on the first frame that gets here. The
// others wait for a tap on a marked unit of the right side; a wrong tap changes nothing but starts
// the touch lock.
void BXBattleManager::handlePotionInput(bool touched, const Ref<BXBattleUnit>& unit) {
    if (potionTarget != HERO_TAG && potionTarget != ENERMY_TAG) {
        if (cancelButton) cancelButton->setActive(false);
        startUsePotion(potionFuncionName);
        return;
    }
    if (!touched || BXGameManager::Instance().isGamePaused) return;
    countDownTime = kTouchLock;
    if (!unit || unit->object().isDoomed() || unit->object().tag != potionTarget || !unit->isOptionTarget) return;
    potionTargetUnit = unit;
    if (cancelButton) cancelButton->setActive(false);
    hideOptionalTarget();
    startUsePotion(potionFuncionName);
}

void BXBattleManager::startUsePotion(const std::string& functionName) {
    BXGameManager& game = BXGameManager::Instance();
    Ref<BXBattleUnit> target = potionTargetUnit;
    // A unit left over from an earlier potion is not passed to one that has no target.
    if (potionTarget != HERO_TAG && potionTarget != ENERMY_TAG) target = nullptr;
    Number first = param1;
    const bool doubled = (functionName == "damage" || functionName == "damageAll") && abilityItemRate > 0;
    // While the power has charges, the two damage functions get twice their first parameter, so 50
    // becomes 100. The charge is taken below, and only if the potion started.
    if (doubled) first = first * 2.0f;
    const bool started = f && currentActionUnit && f->call(functionName, currentActionUnit, target, first, param2);
    if (started && doubled) --abilityItemRate;
    // A function that this battle cannot run yet gives its potion back; a name outside the table spends it.
    if (potionPanel) {
        if (started || !EHPotionFunctions::isPotionFunction(functionName)) {
            potionPanel->potionStarted();
        } else {
            potionPanel->givePotionBack();
        }
    }
    // A potion that started takes the turn like a skill; one that found its kind busy leaves the turn waiting.
    if (started && !isWaitingPlayerAction) {
        ++turnsStarted;
        if (potionButton) potionButton->setActive(false);
    }
    // The turn is still the player's, so another potion can be chosen.
    if (isWaitingPlayerAction && potionButton) potionButton->setActive(true);
    // Cleared last; from the next frame update() treats taps as skill targets again.
    game.isUsingPotion = false;
}

// Runs on each update that time does not hold, and once more at a change of turn. For that reason
// texts and visibility are written only when they differ from what is shown.
void BXBattleManager::refreshHeroStatusInfo() {
    const Ref<BXBattleUnit> unit = currentActionUnit;
    // One unit for the whole card: the face follows the unit whose turn it is, as its name and bars do, not the icon
    // that reached the bar's end a moment earlier.
    if (actionBarManager && !actionBarManager->showsCardOf(unit)) actionBarManager->RefreshCurrentUnitInfo(unit);
    if (!heroStatusInfoPanel) return;
    // Enemies and knights without both controllers have no card; the test also makes the two
    // dereferences below valid.
    const bool shown = unit && unit->isHero() && unit->_hpController && unit->_mpController;
    if (heroStatusInfoPanel->activeSelf() != shown) heroStatusInfoPanel->setActive(shown);
    if (!shown) return;
    const BXHpController& hp = *unit->_hpController;
    const BXMpController& mp = *unit->_mpController;
    const auto setText = [&](std::string_view path, const std::string& text) {
        if (const Ref<Object> found = heroStatusInfoPanel->find(path))
            if (const Ref<Text> label = found->get<Text>(); label && label->text() != text) label->setText(text);
    };
    const auto mirrorBar = [&](std::string_view path, const Ref<Object>& source) {
        // Copies the fill's width from the bar on the unit, so both show the same share without
        // computing it twice.
        if (const Ref<Object> bar = heroStatusInfoPanel->find(path); bar && source) bar->scale = {source->scale.x, 1};
    };
    // Current over maximum, as a player reads a bar.
    setText("upview/Hp", hp.CurrentHp.ToString() + "/" + hp.MaxHp.ToString());
    setText("upview/Mp", mp.CurrentMp.ToString() + "/" + mp.MpMaxValue.ToString());
    // The name over the knight's head follows the language; the stats keep the one the battle began with.
    setText("upview/name", unit->nameText ? unit->nameText->text() : unit->getUnitName());
    mirrorBar("upview/hpbg/Image", hp.foreImage);
    mirrorBar("upview/mpbg/Image", mp.foreImage);
}

// Revive and the free coin

void BXBattleManager::reviveAllKnights() {
    run(IEReviveAllKnights());
}

// Replaces the whole team in steps that take 2.5 seconds in all: the effect plays where the
// knights stand, the old ones are destroyed, new ones are set up after half a second, and the
// lists are rebuilt half a second later. Play resumes 1.5 seconds after that.
Sequence BXBattleManager::IEReviveAllKnights() {
    if (gameManager)
        if (const Ref<BXGameUIController> ui = gameManager->object().inChildren<BXGameUIController>())
            ui->refreshSpeedBtn();
    Vec2 center{0, 0};
    if (skilCastCenterPos) {
        center = skilCastCenterPos->worldPosition();
    } else if (!allHeroUnits.empty()) {
        int count = 0;
        for (const Ref<BXBattleUnit>& knight : allHeroUnits)
            if (knight) {
                // Without a fixed centre the knights' average is used: at x = -3, -1 and 1 the
                // effect plays at x = -1. This has to be read before they are destroyed below.
                center = center + knight->object().worldPosition();
                ++count;
            }
        if (count > 0) center = center * (1.0f / static_cast<float>(count));
    }
    WMEffectManager::Instance().playCommonEffectRevive(center);
    for (const Ref<BXBattleUnit>& knight : allHeroUnits)
        if (knight) knight->object().destroy();
    co_await waitSeconds(0.5f);
    if (gameManager) gameManager->setupHeroes();
    co_await waitSeconds(0.5f);
    // Comes after setupHeroes(), because it collects whatever units are placed at that moment.
    BattleInit();
    co_await waitSeconds(1);
    co_await waitSeconds(0.5f);
    BXGameManager& game = BXGameManager::Instance();
    game.isGamePaused = false;
    // Cleared before the check below, since BattleSuccess() returns at once while the game counts
    // as finished.
    game.isGameFinished = false;
    // The defeat and the wave's last kill came in one blow: the wave is won once the team stands again.
    if (remainingEnermyUnits.empty()) BattleSuccess();
}

// One hundredth of DynamicCoin(): 5000 gives 50, and the video offer five times that, 250.
Number BXBattleManager::freeCoinValue() {
    return BXDataManager::Instance().DynamicCoin() / static_cast<float>(kFreeCoinDivisor);
}

void BXBattleManager::showFreeCoin() {
    if (!freeCoin || BXGameManager::Instance().freeCoinGetTimes > kMostFreeCoins) return;
    const Vec2 at = freeCoin->localPosition();
    // Only x is reset; the height set in the scene is kept. The coin then drifts from 700 to -700
    // within 30 seconds, well before the timer's next round at 120.
    freeCoin->setLocalPosition({kFreeCoinFrom, at.y});
    freeCoin->setActive(true);
    tween::moveX(freeCoin, tween::Space::Local, -kFreeCoinFrom, kFreeCoinFlight).realTime();
}

Sequence BXBattleManager::IEFreeCoinTimer() {
    while (true) {
        // The wait comes first, so no coin appears in the first two minutes.
        co_await waitSeconds(kFreeCoinEvery);
        showFreeCoin();
    }
}

void BXBattleManager::freeCoinTapped() {
    if (!freeCoin || !freeCoin->activeSelf()) return;
    // Draws of 30 to 99 pay at once, 70 in 100; draws of 0 to 29 lead to the video offer.
    if (randomRange(0, 100) > kFreeCoinOfferBelow) {
        showFreeCoinAnim();
        return;
    }
    hideFreeCoin();
    const Ref<EHAdsController> ads =
        gameManager ? gameManager->object().inChildren<EHAdsController>() : Ref<EHAdsController>();
    if (ads) ads->watchAdsForFreeCoin(freeCoinValue() * static_cast<float>(kFreeCoinOfferTimes));
}

void BXBattleManager::showFreeCoinAnim() {
    run(IEFreeCoinAnim());
}

// Shows a coin image flying to the gold counter and pays at the end, 0.2 + 0.5 + 0.2 = 0.9 seconds
// after the tap. A missing image or target skips its part of the show but not the payment.
Sequence BXBattleManager::IEFreeCoinAnim() {
    const Ref<Object> coin = freeCoin;
    const Ref<Object> image = coinImg;
    if (!coin) co_return;
    const Ref<CanvasGroup> group = image ? image->getOrAdd<CanvasGroup>() : Ref<CanvasGroup>();
    if (image && group) {
        group->alpha = 0;
        image->setScale(1);
        image->setActive(true);
        tween::fade(group, 1, 0.2f);
        image->setWorldPosition(coin->worldPosition());
    }
    // The 30-second drift is stopped first, or it would go on moving the coin against the new
    // tween.
    tween::kill(coin);
    // Hidden at once, so that freeCoinTapped() rejects another tap while the animation runs.
    coin->setActive(false);
    tween::moveX(coin, tween::Space::Local, -kFreeCoinFrom, 0.2f);
    co_await waitSeconds(0.2f);
    if (image && goldTarget) tween::move(image, tween::Space::World, goldTarget->worldPosition(), 0.5f);
    co_await waitSeconds(0.5f);
    if (image && group) {
        tween::fade(group, 0, 0.2f);
        tween::scale(image, 1.3f, 0.2f);
    }
    co_await waitSeconds(0.2f);
    if (image) image->setActive(false);
    // The value is read now and not at the tap, so a change of DynamicCoin() during the animation
    // counts.
    BXDataManager::Instance().AddCoin(freeCoinValue());
    ++BXGameManager::Instance().freeCoinGetTimes;
}

void BXBattleManager::hideFreeCoin() {
    if (freeCoin) freeCoin->setActive(false);
}

// Without a game controller the gold is dropped.
void BXBattleManager::earnGold(const Number& gold, EnemyType enemyType, Ref<Object> origin) const {
    if (gameManager) gameManager->earnGold(gold, enemyType, std::move(origin));
}

}  // namespace tw
