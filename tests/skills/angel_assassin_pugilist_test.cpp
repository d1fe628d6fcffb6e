#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/bar/action_bar.h"
#include "engine/widgets/image.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

constexpr int kAngel = 881201;
constexpr int kAssassin = 2381201;
constexpr int kPugilist = 2481201;
constexpr int kSoldier = 81201;
/// Four enemies, so that the field strikes show they reach every one.
constexpr int kWaveLevel = 3;

using Aim = SkillAim;
using Cast = SkillCast;
using AngelAssassinPugilistSkills = SkillBattleTest;

std::vector<SkillCase> skillCases() {
    constexpr int power = SkillBattleTest::kRoundPower;
    return {
        // STR x 200 %, 20 % resisted.
        {kAngel, "HeavenSword", Aim::FirstEnemy, 1600, false, nullptr},
        // Base STR and magic x (1 + 50 %) for three turns.
        {kAngel, "Immortality", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.target._currentRageState, BXConstants::RageType::Rage);
             EXPECT_EQ(c.target.getUnitSTR(), Number(power * 3 / 2));
             EXPECT_EQ(c.target.getUnitMGDamage(), Number(power * 3 / 2));
             EXPECT_EQ(c.target.rageStateLastTimes, 3);
         }},
        // On a standing knight it heals 50 % of max HP, capped.
        {kAngel, "Revive", Aim::HurtKnight, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.target._hpController->CurrentHp, Number(SkillBattleTest::kRoundKnightHp));
             EXPECT_EQ(std::ranges::count(c.manager.remainingHeroUnits, Ref<BXBattleUnit>(&c.target)), 1);
         }},
        // Reflection becomes the base + 300 %, for three turns.
        {kAssassin, "BackWay", Aim::Self, 0, false,
         [](const Cast& c) {
             EXPECT_EQ(c.caster.getUnitDmgReflection(), c.caster.originalDmgRef + 300);
             EXPECT_EQ(c.caster.BloodShieldStateLastTimes, 3);
         }},
        // STR x 200 % on every enemy, past the resistance.
        {kAssassin, "DarkMonster", Aim::FirstEnemy, 2000, true, nullptr},
        // STR x 150 % on every enemy; a sure sleep roll on each of the four hits adds a turn each.
        {kPugilist, "FistOfAnger", Aim::FirstEnemy, 1500, true,
         [](const Cast& c) {
             EXPECT_EQ(c.target._currentSleepState, BXConstants::SleepType::Sleep);
             EXPECT_EQ(c.target.sleepStateLastTimes, static_cast<int>(c.manager.allEnermyUnits.size()));
             for (const Ref<BXBattleUnit>& enemy : c.manager.allEnermyUnits) {
                 if (enemy == Ref<BXBattleUnit>(&c.target)) continue;
                 EXPECT_EQ(enemy->sleepStateLastTimes, 0);
             }
         }},
        // STR x the Skill3 temple value (200 %) on every enemy.
        {kPugilist, "FistOfJustice", Aim::FirstEnemy, 2000, true, nullptr},
    };
}

// Fifteen temple levels lift the Fist of Anger's sleep chance past 100 %, so every roll succeeds.
void makeAngerSleepSure() {
    for (int level = 0; level < 15; ++level)
        BXDataManager::Instance().addTempleLevelByType(CareerType::Pugilist, DataBuffs::TempleType::Skill2);
}

// Each skill cast by tap in a real battle: its numbers and states, its MP once, and one hand-back; then each blow ends
// the wave by killing the last enemy, and still hands the turn back once.
TEST_F(AngelAssassinPugilistSkills, EachSkillStrikesPaysAndHandsBackOnce) {
    makeAngerSleepSure();
    castEachCase(skillCases(), {.waveLevel = kWaveLevel, .hurt = [](BXBattleUnit& knight) {
                                    knight._hpController->CurrentHp = Number(kRoundKnightHp * 3 / 4);
                                }});
}

// A target that the fist itself fells is left without sleep: it would carry the mark and the bar's sleep past its
// death.
// The acting knight's card shows its bust, the new classes' too, though their figures lie outside the bands.
TEST_F(AngelAssassinPugilistSkills, TheActingKnightsCardShowsItsBust) {
    for (const auto& [knight, bust] :
         std::vector<std::pair<int, std::string>>{{kAngel, ""}, {kAssassin, "assassin01"}, {kPugilist, "pugilist01"}}) {
        SCOPED_TRACE(knight);
        const Ref<BXBattleManager> manager = openBattle({knight}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        const Ref<Image> portrait = manager->actionBarManager->portrait;
        ASSERT_TRUE(portrait);
        EXPECT_TRUE(portrait->object().activeSelf());
        EXPECT_NE(portrait->sprite().name(), "disc") << "the placeholder disc still shows";
        if (!bust.empty()) {
            EXPECT_EQ(portrait->sprite().name(), bust);
        }
    }
}

TEST_F(AngelAssassinPugilistSkills, FistOfAngerLetsAFallenTargetLie) {
    makeAngerSleepSure();
    const Ref<BXBattleManager> manager = openBattle({kPugilist}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> pugilist = manager->currentActionUnit;
    setRoundFigures(*manager, *pugilist);
    const Ref<BXBattleUnit> target = manager->allEnermyUnits.front();
    target->_hpController->CurrentHp = Number(1);
    ASSERT_EQ(castByTap(*manager, *skillOf(*pugilist, "FistOfAnger"), target), 1);
    ASSERT_TRUE(target->isDead);
    EXPECT_EQ(target->_currentSleepState, BXConstants::SleepType::None);
    EXPECT_EQ(target->sleepStateLastTimes, 0);
    EXPECT_FALSE(manager->remainingEnermyUnits.empty()) << "the rest of the wave still stands";
}

// The vampire power's share of a Dark Monster is the total dealt over the whole wave, the fallen included: with two of
// four enemies down, two take 2000 each and the assassin gets back 4000 / 4.
TEST_F(AngelAssassinPugilistSkills, DarkMonsterVampireSharesOverTheWholeWave) {
    const Ref<BXBattleManager> manager = openBattle({kAssassin}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    const Ref<BXBattleUnit> assassin = manager->currentActionUnit;
    setRoundFigures(*manager, *assassin);
    const std::vector<Ref<BXBattleUnit>> wave = manager->allEnermyUnits;
    ASSERT_EQ(wave.size(), 4u);
    for (std::size_t i = 0; i < 2; ++i) wave[i]->_hpController->getDamaged(Number(kRoundEnemyHp), false, {}, false);
    stepSeconds(0.1f);
    manager->abilityVampireRate = 100;
    assassin->_hpController->CurrentHp = Number(kRoundKnightHp / 2);
    ASSERT_EQ(castByTap(*manager, *skillOf(*assassin, "DarkMonster"), wave[2]), 1);
    EXPECT_EQ(wave[2]->_hpController->CurrentHp, Number(kRoundEnemyHp - 2000));
    EXPECT_EQ(wave[3]->_hpController->CurrentHp, Number(kRoundEnemyHp - 2000));
    EXPECT_EQ(assassin->_hpController->CurrentHp, Number(kRoundKnightHp / 2 + 1000));
    manager->abilityVampireRate = 0;
}

// Revive raises the first fallen knight: the automatic choice passes over the other two gifts while a knight lies
// fallen, and the raised knight stands with half its HP, listed once, and takes its turns again.
TEST_F(AngelAssassinPugilistSkills, ReviveRaisesTheFirstFallenKnight) {
    const Ref<BXBattleManager> manager = openBattle({kAngel, kSoldier, kSoldier}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    BXBattleUnit* angel = nullptr;
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
        if (skillOf(*knight, "Revive")) angel = knight.get();
    ASSERT_TRUE(angel);
    const Ref<BXBasicSkillController> sword = skillOf(*angel, "HeavenSword");
    const Ref<BXBasicSkillController> gift = skillOf(*angel, "Immortality");
    const Ref<BXBasicSkillController> revive = skillOf(*angel, "Revive");
    EXPECT_TRUE(sword->isSkillMeetConditionToAutoRelease());
    EXPECT_FALSE(revive->isSkillMeetConditionToAutoRelease()) << "nobody lies fallen";

    std::vector<Ref<BXBattleUnit>> others;
    for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits)
        if (knight.get() != angel) others.push_back(knight);
    ASSERT_EQ(others.size(), 2u);
    for (const Ref<BXBattleUnit>& knight : {others[1], others[0]})
        knight->_hpController->getDamaged(knight->_hpController->MaxHp * 10, false, {}, false);
    stepSeconds(1);
    ASSERT_TRUE(others[0]->isDead && others[1]->isDead);

    EXPECT_FALSE(sword->isSkillMeetConditionToAutoRelease());
    EXPECT_FALSE(gift->isSkillMeetConditionToAutoRelease());
    EXPECT_TRUE(revive->isSkillMeetConditionToAutoRelease());
    EXPECT_EQ(revive->_autoBattleTarget, others[0]) << "the first fallen in set-up order, not the last to fall";

    // The angel's own turn, by hand: the fallen knight is a choosable target.
    ASSERT_TRUE(awaitKnightTurn(*manager));
    while (manager->currentActionUnit.get() != angel) {
        manager->currentActionUnit->_apController->_defalutSkill->StartSkill(manager->currentActionUnit,
                                                                             manager->remainingEnermyUnits.front());
        ASSERT_TRUE(awaitKnightTurn(*manager));
    }
    angel->_mpController->CurrentMp = Number(10000);
    others[0]->_hpController->MaxHp = Number(1000);
    ASSERT_EQ(castByTap(*manager, *revive, others[0]), 1);
    EXPECT_FALSE(others[0]->isDead);
    EXPECT_EQ(others[0]->_hpController->CurrentHp, Number(500));
    EXPECT_EQ(std::ranges::count(manager->remainingHeroUnits, others[0]), 1);
    EXPECT_TRUE(others[1]->isDead);

    const int turnsBefore = manager->turnsStarted;
    bool actedAgain = false;
    for (int frame = 0; frame < 60 * 60 && !actedAgain; ++frame) {
        if (manager->isWaitingPlayerAction && manager->currentActionUnit) {
            actedAgain = manager->currentActionUnit == others[0];
            manager->currentActionUnit->_apController->_defalutSkill->StartSkill(manager->currentActionUnit,
                                                                                 manager->remainingEnermyUnits.front());
        }
        step();
    }
    EXPECT_TRUE(actedAgain) << "the raised knight never took a turn in " << manager->turnsStarted - turnsBefore;
}

// The passives: tapping one and then a unit does nothing and the turn goes on; the marks follow the strict
// thresholds (under 30 % of HP, more than two hits in a row); Weakness doubles the assassin's hits on a weak enemy
// only once the assassin's panel has been shown. The volleys wait for a crowd, BackWay for its shield to end.
TEST_F(AngelAssassinPugilistSkills, PassivesMarksAndAutoChoices) {
    {
        const Ref<BXBattleManager> manager = openBattle({kAssassin}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        BXBattleUnit& assassin = *manager->currentActionUnit;
        ASSERT_FALSE(assassin.PassiveSkills.empty()) << "the shown panel runs the passive";
        setRoundFigures(*manager, assassin);
        const std::vector<Ref<BXBattleUnit>> wave = manager->allEnermyUnits;
        wave[0]->_hpController->CurrentHp = Number(kRoundEnemyHp * 3 / 10);
        wave[1]->_hpController->CurrentHp = Number(kRoundEnemyHp * 3 / 10 - 1);
        assassin._apController->refreshSKillsState();
        EXPECT_FALSE(wave[0]->unit_assassinMake->activeSelf()) << "exactly 30 % is not weak";
        EXPECT_TRUE(wave[1]->unit_assassinMake->activeSelf());

        const int handedBack = manager->turnsHandedBack;
        const Ref<BXBasicSkillController> weakness = skillOf(assassin, "Weakness");
        weakness->object().get<Button>()->tap();
        manager->unitTouched(wave[1]);
        stepSeconds(2);
        EXPECT_EQ(manager->turnsHandedBack, handedBack);
        EXPECT_TRUE(manager->isWaitingPlayerAction) << "the turn goes on";
        // Back on the attack, the next tap takes the turn.
        const int started = manager->turnsStarted;
        skillOf(assassin, "Attack")->object().get<Button>()->tap();
        manager->unitTouched(wave[1]);
        step();
        EXPECT_EQ(manager->turnsStarted, started + 1);
        EXPECT_FALSE(manager->currentSkill->isPassive);

        const Ref<BXBattleUnit> me(&assassin);
        EXPECT_EQ(wave[0]->_hpController->getDamaged(Number(100), false, me, true), Number(100));
        EXPECT_EQ(wave[1]->_hpController->getDamaged(Number(100), false, me, true), Number(200));

        const Ref<BXBasicSkillController> dark = skillOf(assassin, "DarkMonster");
        const Ref<BXBasicSkillController> back = skillOf(assassin, "BackWay");
        EXPECT_TRUE(dark->isSkillMeetConditionToAutoRelease());
        manager->remainingEnermyUnits.resize(2);
        EXPECT_FALSE(dark->isSkillMeetConditionToAutoRelease());
        EXPECT_TRUE(back->isSkillMeetConditionToAutoRelease());
        assassin.BloodShieldStateLastTimes = 1;
        EXPECT_FALSE(back->isSkillMeetConditionToAutoRelease());
        manager->remainingEnermyUnits = wave;
    }
    {
        // Auto battle never shows the panel, so the assassin holds no Weakness there.
        const Ref<BXBattleManager> manager = openBattle({kAssassin}, kWaveLevel);
        BXDataManager::Instance().settingData->isAutoBattle(true);
        for (int frame = 0; frame < 60 * 5; ++frame) step();
        for (const Ref<BXBattleUnit>& knight : manager->allHeroUnits) EXPECT_TRUE(knight->PassiveSkills.empty());
        BXDataManager::Instance().settingData->isAutoBattle(false);
    }
    {
        const Ref<BXBattleManager> manager = openBattle({kPugilist}, kWaveLevel);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        BXBattleUnit& pugilist = *manager->currentActionUnit;
        const std::vector<Ref<BXBattleUnit>> wave = manager->allEnermyUnits;
        wave[0]->battleTimes = 2;
        wave[1]->battleTimes = 3;
        pugilist._apController->refreshSKillsState();
        EXPECT_FALSE(wave[0]->unit_focusMake->activeSelf());
        EXPECT_TRUE(wave[1]->unit_focusMake->activeSelf());
        const Ref<BXBasicSkillController> anger = skillOf(pugilist, "FistOfAnger");
        const Ref<BXBasicSkillController> justice = skillOf(pugilist, "FistOfJustice");
        pugilist._mpController->CurrentMp = Number(10000);
        manager->remainingEnermyUnits.resize(3);
        pugilist._apController->chooseASkillFromSkillGroup();
        EXPECT_EQ(pugilist._apController->_currentSkill, anger) << "the first affordable fist";
        EXPECT_TRUE(justice->isSkillMeetConditionToAutoRelease());
        manager->remainingEnermyUnits.resize(2);
        pugilist._apController->chooseASkillFromSkillGroup();
        EXPECT_NE(pugilist._apController->_currentSkill, anger);
        EXPECT_NE(pugilist._apController->_currentSkill, justice);
        manager->remainingEnermyUnits = wave;
    }
}

// A Pugilist's attack on an enemy struck three times in a row takes the combo temple's raised value: Skill1 is 250 + 10
// per level, so two levels make 270 % of the 800 left after the 20 % resisted.
TEST_F(AngelAssassinPugilistSkills, TheComboFollowsItsTemple) {
    for (int level = 0; level < 2; ++level)
        BXDataManager::Instance().addTempleLevelByType(CareerType::Pugilist, DataBuffs::TempleType::Skill1);
    const Ref<BXBattleManager> manager = openBattle({kPugilist}, kWaveLevel);
    ASSERT_TRUE(awaitKnightTurn(*manager));
    BXBattleUnit& pugilist = *manager->currentActionUnit;
    setRoundFigures(*manager, pugilist);
    const Ref<BXBattleUnit> target = manager->remainingEnermyUnits.front();
    target->battleTimes = 3;
    pugilist.lastBattleUnit = target;
    const Number before = target->_hpController->CurrentHp;
    ASSERT_EQ(castByTap(*manager, *skillOf(pugilist, "Attack"), target), 1);
    EXPECT_EQ(before - target->_hpController->CurrentHp, Number(2160));
}

}  // namespace
}  // namespace tw
