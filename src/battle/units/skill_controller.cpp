/*
 * Carries a battle skill from the tap on its button to the hand-back of the turn. A tap makes the
 * skill the panel's current one and puts up target marks; StartSkill then stores the performer,
 * the level and the battle build. The coroutine sequences move the unit, wait, and give the stored
 * level and build to startActionBar, so StartSkill has to run before a sequence that ends the
 * turn. Whether a button is usable is worked out from the acting unit's MP and HP, reached through
 * the panel's battle manager.
 */
#include "battle/units/skill_controller.h"

#include "battle/bar/action_panel.h"
#include "battle/damage/damage_rules.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/stat_holders.h"
#include "engine/rig/armature.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "platform/random.h"

namespace tw {

TW_COMPONENT(BXBasicSkillController) {
    TW_FIELD(isPassive);
    TW_FIELD(useOnceTimePerFight);
    TW_FIELD(ConsumeMpPerTime);
    TW_FIELD(ConsumeMpPerLevel);
    TW_FIELD(TargetTag);
    TW_FIELD(moveTowardAndBackTime);
    TW_FIELD(castLastTime);
    TW_FIELD(effectLastTime);
    TW_FIELD(skillLastTime);
    TW_FIELD(bulletLastTime);
    TW_FIELD(endWaitTime);
    TW_FIELD(shortEndWaitTime);
    TW_FIELD(hitTime);
    TW_FIELD(skillIndex);
    TW_FIELD(isSkillOnlyUseForSelf);
    TW_OPERATION(BtnTapped);
    TW_OPERATION(refreshBtnState);
    TW_OPERATION(DeactiveBtn);
    TW_OPERATION(setUnused);
}

namespace {
// The skill index whose button also asks for HP, in refreshBtnState.
constexpr int kDuelSkill = 19;
constexpr char kSkillIconFolder[] = "Sprites/EHSkillIcon_assets/";
/// A skill picture's name is this long; its gilded twin adds "_2".
constexpr std::size_t kSkillIconNameLength = 10;
/// Where a unit draws among its side; a striking unit is lifted above it while it stands at its target.
constexpr int kUnitSortingOrder = 10;
constexpr int kStrikerSortingOrder = 12;

// A missing panel and a panel without a manager both give null, so callers have one pointer to
// test.
BXBattleManager* managerOf(const Ref<BXActionPanelController>& panel) {
    return panel && panel->_battleManager ? panel->_battleManager.get() : nullptr;
}
}  // namespace

// The cost is worked out once, here: 3 MP per level at level 20 makes 60. With no hero above it
// the skill keeps the ConsumeMpPerTime it already has.
void BXBasicSkillController::start() {
    _btn = object().get<Button>();
    _heroController = object().inParents<BXHeroController>();
    _apController = object().inParents<BXActionPanelController>();
    if (_heroController) ConsumeMpPerTime = ConsumeMpPerLevel * _heroController->LEVEL;
}

void BXBasicSkillController::initIcon(bool replace) {
    if (!isRareKnight || replace) return;
    // The button's frame is its own image; the skill's picture is its "Icon".
    const Ref<Object> holder = object().find("Icon");
    // A button without an "Icon" child carries the picture on its own image.
    const Ref<Image> icon = holder ? holder->get<Image>() : object().get<Image>();
    if (!icon) return;
    // The cut drops a "_2" that is already there, so a second call asks for the same gilded
    // picture again.
    const std::string plain = icon->sprite().name().substr(0, kSkillIconNameLength);
    const Sprite gilded = Sprite::load(kSkillIconFolder + plain + "_2");
    // An empty path counts as no gilded picture, and the plain one stays.
    if (!gilded.path().empty()) icon->setSprite(gilded);
}

// With no manager, acting unit or MP controller there is no MP to compare, and the skill counts as
// available. A cost equal to the MP left is still payable: a cost of 30 passes with 30 MP and
// fails with 29.
bool BXBasicSkillController::isSkillAvailable() {
    const BXBattleManager* manager = managerOf(_apController);
    if (!manager || !manager->currentActionUnit || !manager->currentActionUnit->_mpController) return true;
    return !(Number(ConsumeMpPerTime) > manager->currentActionUnit->_mpController->CurrentMp);
}

void BXBasicSkillController::setGreyed(bool greyed) {
    if (_btn) _btn->interactable = !greyed;
    if (const Ref<Image> image = object().get<Image>()) image->color = image->color.withAlpha(greyed ? 0.5f : 1.0f);
}

void BXBasicSkillController::refreshBtnState() {
    if (useOnceTimePerFight) {
        // A spent skill stays grey however much MP is left, so the MP test is not reached.
        if (isUsed) {
            setGreyed(true);
            return;
        }
        // A button with no hero leaves at the next test, so without this it would stay grey after
        // setUnused.
        setGreyed(false);
    }
    if (!_heroController) return;
    const BXBattleManager* manager = managerOf(_apController);
    const Ref<BXBattleUnit> acting = manager ? manager->currentActionUnit : Ref<BXBattleUnit>();
    bool greyed = false;
    // The debug switch lifts the MP test alone; the HP test below still applies.
    if (acting && !BXGameManager::Instance().DEBUG_NOT_CONSUME_MP && acting->_mpController)
        greyed = Number(ConsumeMpPerTime) > acting->_mpController->CurrentMp;
    // The HP must be above a tenth of the maximum, not equal to it: with a MaxHp of 500, 50 HP
    // greys the button and 51 does not.
    if (acting && skillIndex == kDuelSkill && acting->_hpController)
        greyed = greyed || !(acting->_hpController->CurrentHp > acting->_hpController->MaxHp / 10);
    setGreyed(greyed);
}

void BXBasicSkillController::BtnTapped() {
    BXBattleManager* manager = managerOf(_apController);
    if (manager) manager->isCurrSKillOnlyUseForself = isSkillOnlyUseForSelf;
    if (BXGameManager::Instance().isUsingPotion || !_apController) return;
    _apController->DeactiveAllBtn();
    // Set after DeactiveAllBtn, so this button ends up active whatever that call does to its flag.
    isActived = true;
    _apController->_currentSkill = Ref<BXBasicSkillController>(this);
    if (_apController->activeSign) {
        _apController->activeSign->setActive(true);
        _apController->activeSign->setCanvasPosition(object().canvasPosition());
    }
    if (!manager) return;
    manager->showSkillDetail(skillIndex, ConsumeMpPerTime);
    if (isPassive) {
        // A passive skill is never a turn's skill: it leaves no marks up for a tap to act on.
        manager->hideOptionalTarget();
        return;
    }
    // The object's name decides this case, and it is tested first: a "Revive" skill takes this
    // branch even when it is marked for self use only.
    if (object().name.find("Revive") != std::string::npos) {
        manager->showKnightSkillTarget(true);
    } else if (isSkillOnlyUseForSelf) {
        // The old marks are cleared before the acting unit gets its own, so at most one hero is an
        // option when the marks are shown.
        for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
            if (knight) knight->isOptionTarget = false;
        if (manager->currentActionUnit) manager->currentActionUnit->isOptionTarget = true;
        manager->showKnightSkillTargetSelf();
    } else {
        manager->showKnightSkillTarget(false);
    }
}

void BXBasicSkillController::StartSkill(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> /*target*/) {
    // A use that is still running keeps its performer, level and battle build; a second start
    // changes nothing.
    if (isProcessing) return;
    currentPerformer = performer;
    currentActionLevel = BXGameManager::Instance().currentLevel;
    if (performer && performer->_apController) {
        performer->_apController->hideActionPanel();
        if (BXBattleManager* manager = managerOf(performer->_apController)) {
            manager->isWaitingPlayerAction = false;
            currentBattleInit = manager->battleInitCount;
        }
    }
}

// Just a skill with no hero above it closes the enemy panel here.
void BXBasicSkillController::EndSkill() {
    if (!_heroController && _apController) _apController->hideEnemyActionPanel();
}

// `stepped` is a reference used after the coroutine has begun, so the caller's variable must
// outlive this sequence.
Sequence BXBasicSkillController::IEOpenMelee(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, bool& stepped) {
    if (!performer || !target) {
        auto end = IEWaitForEnd(performer);
        co_await end;
        co_return;
    }
    stepped = true;
    auto stepUp = IEStepUpTo(performer, target);
    co_await stepUp;
}

Sequence BXBasicSkillController::IEStepUpTo(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target) {
    if (!performer) co_return;
    if (const Ref<Canvas> canvas = performer->object().get<Canvas>()) canvas->sortingOrder = kStrikerSortingOrder;
    auto toward = performer->IEplayMoveTowardAnimation(target);
    // The walk runs on the performer and is not awaited; the fixed wait below is what holds the
    // skill back until the strike.
    performer->run(std::move(toward));
    co_await waitSeconds(moveTowardAndBackTime);
}

Sequence BXBasicSkillController::IEWalkBackAndEnd(Ref<BXBattleUnit> performer) {
    if (performer) {
        // The unit's own figure goes back to rest too, or it would hold its last strike frame.
        performer->changeModelAnim("idle", true, 1);
        auto back = performer->IEplayMoveBackAnimation();
        performer->run(std::move(back));
    }
    co_await waitSeconds(moveTowardAndBackTime);
    // The lifted drawing order lasts until the walk back is over. The performer is tested again
    // because it may have gone during the wait.
    if (performer)
        if (const Ref<Canvas> canvas = performer->object().get<Canvas>()) canvas->sortingOrder = kUnitSortingOrder;
    auto end = IEWaitForEnd(performer);
    co_await end;
}

Sequence BXBasicSkillController::IEWaitForEnd(Ref<BXBattleUnit> performer) {
    // The manager is taken now: a performer that dies before the wait ends still hands its turn back.
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    EndSkill();
    co_await waitSeconds(endWaitTime);
    // Cleared before startActionBar, so that a StartSkill reached from that call is not turned
    // away as busy.
    isProcessing = false;
    if (manager) {
        ++manager->turnsHandedBack;
        manager->startActionBar(currentActionLevel, currentBattleInit);
    }
    currentPerformer = nullptr;
    if (manager)
        for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
            if (enemy) enemy->hideAssassinMark();
}

// The same hand-back after shortEndWaitTime, but the enemies' assassin marks are left as they are.
Sequence BXBasicSkillController::IEWaitForShortEnd(Ref<BXBattleUnit> performer) {
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    EndSkill();
    co_await waitSeconds(shortEndWaitTime);
    isProcessing = false;
    if (manager) {
        ++manager->turnsHandedBack;
        manager->startActionBar(currentActionLevel, currentBattleInit);
    }
    currentPerformer = nullptr;
}

// The draw must be below `prob`: 0.3 succeeds about three times in ten, and 0 never does.
bool BXBasicSkillController::ifMeetProbability(float prob) {
    return randomRange(0.0f, 1.0f) < prob;
}

float BXBasicSkillController::GetPausePoint(int characterId) {
    return pausePointOf(characterId);
}

Sequence BXBasicSkillController::IEFreezeFrame(Ref<Armature> armature, float pauseTime) {
    const float steps[] = {0, 0.25f, 0.75f};
    for (const float speed : steps) {
        // The armature is tested at each step since it may go during a wait. With a pauseTime of
        // 0.3 the speeds 0, 0.25 and 0.75 last 0.1 seconds each; without an armature the waits
        // still run.
        if (armature) armature->timeScale = speed;
        co_await waitSeconds(pauseTime / 3);
    }
    if (armature) armature->timeScale = 1;
}

}  // namespace tw
