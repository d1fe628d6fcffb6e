#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXActionBarManager;
class BXActionPanelController;
class BXBasicSkillController;
class BXBattleUnit;
class BXGameController;
class AbilityItemData;
class EhTowerAbilityLayer;
class BXSkillDetailController;
class EHAchieveLead;
class EHPotionFunctions;
class EHPotionPanel;

/// Runs the turns of one battle: orders the units by speed, hands the turn to one at a time, lets a knight's turn wait
/// for the player (or chooses at once in auto battle), and decides what the end of a wave leads to.
class BXBattleManager : public Component {
public:
    static constexpr const char* HERO_TAG = "HERO";
    static constexpr const char* ENERMY_TAG = "ENEMY";

    Ref<BXBattleUnit> currentActionUnit;
    Ref<BXBattleUnit> targetUnit;
    std::string currentActionUnitTag;
    std::string targetUnitTag;
    Ref<BXActionPanelController> currentActionPanel;
    Ref<BXBasicSkillController> currentSkill;
    Ref<BXActionBarManager> actionBarManager;
    std::vector<Ref<BXBattleUnit>> allUnits;
    std::vector<Ref<BXBattleUnit>> allHeroUnits;
    std::vector<Ref<BXBattleUnit>> allEnermyUnits;
    std::vector<Ref<BXBattleUnit>> remainingHeroUnits;
    std::vector<Ref<BXBattleUnit>> remainingEnermyUnits;
    bool isWaitingPlayerAction = false;
    Ref<Object> actionPanelPos;
    Ref<Object> actionPanelHidePos;
    Ref<BXGameController> gameManager;
    /// The game services' bridge: the won levels of a normal run.
    Ref<EHAchieveLead> achieveLead;
    float countDownTime = 0;
    Ref<Object> potionButton;
    /// The acting knight's name, HP and MP beside the turn strip, mirrored from its own bars every frame.
    Ref<Object> heroStatusInfoPanel;
    Ref<Object> cancelButton;
    /// The battle's potion list; the chosen potion's side ("HERO", "ENEMY" or "NONE"), function and values.
    Ref<EHPotionPanel> potionPanel;
    std::string potionTarget;
    std::string potionFuncionName;
    Number param1;
    Number param2;
    Ref<BXBattleUnit> potionTargetUnit;
    Ref<EHPotionFunctions> f;
    /// The coin that crosses the field every two minutes, the picture that flies from it to the purse, and the purse.
    Ref<Object> freeCoin;
    Ref<Object> coinImg;
    Ref<Object> goldTarget;
    /// Where the revive of the whole team plays; the middle of the knights' side when none is set.
    Ref<Object> skilCastCenterPos;
    float WAIT_FOR_NEXT_UNIT_TIME = 0.1f;
    bool isCurrSKillOnlyUseForself = false;

    // The divine powers taken in this run, and their rates in percent.
    std::vector<std::shared_ptr<AbilityItemData>> heroAbilities;
    /// The timed powers in force, which leave `heroAbilities` when they run out.
    std::shared_ptr<AbilityItemData> abilityAttackData;
    std::shared_ptr<AbilityItemData> abilityItemDate;
    /// The offer of divine powers between waves; none where the scene has no such layer.
    Ref<EhTowerAbilityLayer> abilityLayer;
    int abilityHPRate = 0;
    int abilityDamageRate = 0;
    int abilityPhysicalRate = 0;
    int abilityMagicRate = 0;
    int abilityCRIRate = 0;
    int abilityCRIDmgRate = 0;
    int abilityDODGERate = 0;
    int abilityGoldRate = 0;
    int abilityVampireRate = 0;
    int abilityAttack = 0;
    int abilityItemRate = 0;

    /// How many times the lists were built; a hand-back from before the latest build leaves the bar alone.
    int battleInitCount = 0;
    /// Turns whose skill started, and hand-backs that skills made: they differ by at most the turn in play.
    int turnsStarted = 0;
    int turnsHandedBack = 0;

    void BattleInit();
    void ListUnitActionOrder();
    void swapTwoUnit(int i, int j);
    void showNextActionUnit();
    void NextActionUnit();
    void checkCurrentUnitTag();
    void HandleAction();
    void startActionBar(int currentActionLevel, int initCount = -1);
    bool checkBattleSuccess() const;
    void BattleSuccess();
    void NextBattle();
    bool checkGameLose();
    void BattleFail();
    void GameSuccess();
    void ChangeHeromodelToIdle();
    void ResumeToManual();
    /// The detail of the acting knight's chosen skill; a negative index hides it.
    void showSkillDetail(int skillIndex, int mpConsume);
    void hideSkillDetail();
    Ref<BXSkillDetailController> skillDetail;
    /// The offer of powers has closed, however it closed: the run goes on to the next wave, once.
    void AbilityLayerClosed();

    /// Opens the potion list while a knight's turn waits; in auto battle only a hint shows.
    void potionBtnTapped();
    /// Marks the units the chosen potion may be used on.
    void showPotionTarget(bool showDieTarget);
    /// Starts the chosen potion's effect as the acting knight's turn.
    void startUsePotion(const std::string& functionName);
    /// After a defeat whose revive was paid for: the whole team stands again against the enemies left.
    void reviveAllKnights();
    void showFreeCoin();
    /// The coin was caught for free: it flies to the purse and pays.
    void showFreeCoinAnim();
    void hideFreeCoin();
    /// A tap on the flying coin: most often it pays at once, else five times as much is offered for an advert.
    void freeCoinTapped();
    static Number freeCoinValue();

    void showKnightSkillTarget(bool showDieTarget);
    void showKnightSkillTargetSelf();
    void hideOptionalTarget();
    void chooseAutoBattleTarget();
    void refreshHeroStatusInfo();
    void chooseRandomHeroToAttack();
    /// A touch on a unit, read at the next frame.
    void unitTouched(Ref<BXBattleUnit> unit);
    /// The unit at this index of the side that the selected skill aims at (-1: the target already chosen, if any);
    /// takes the selected skill as the current one. None, with an error, outside the side's list.
    Ref<BXBattleUnit> FindOrderBattleTarget(int targetIndex);
    /// Makes the unit at this index of the aimed side the target; outside the list the target stays as it was.
    void chooseOrderBattleTarget(int targetIndex);
    /// The gold of a kill, for the run's purse.
    void earnGold(const Number& gold, EnemyType enemyType, Ref<Object> origin = {}) const;

    static bool isAutoBattle();
    /// The game is paused while its battle is still to be decided: an overlay is up (the settings, the store, the
    /// potions, an offer, the back key's box), and nothing of the fight may go on or end beneath it.
    static bool isPausedInPlay();

private:
    /// Marks the side that `tag` names as the choice of targets, and only it: the fallen knights too with
    /// `showDieTarget`, never a fallen enemy.
    void markTargets(const std::string& tag, bool showDieTarget);
    void wake() override;
    void update() override;
    Sequence IEStartActionBar(int level, int initCount);
    Sequence IENextWaveAfterOverlays(int wonLevel);
    Sequence IENextUnit(int initCount);
    Sequence IEReviveAllKnights();
    Sequence IEFreeCoinTimer();
    Sequence IEFreeCoinAnim();
    /// The next wave after a won one; after the offer of powers when one is due.
    void goOnToNextWave(int wonLevel);
    void nextWave(int wonLevel);
    void dropSpentPowers();
    int _waveAfterPowers = 0;
    void handleTouch(const Ref<BXBattleUnit>& unit);
    void handlePotionInput(bool touched, const Ref<BXBattleUnit>& unit);
    Ref<BXBattleUnit> _touched;
    bool _touchPending = false;
    /// The skill and cost that the open detail shows, to write it again in a new language.
    int _detailSkill = -1;
    int _detailMp = 0;
};

}  // namespace tw
