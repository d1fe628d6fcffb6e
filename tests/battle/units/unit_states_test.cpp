/*
 * Drives the timed states of one battle unit, such as shield, hide, poison, sleep and rage,
 * directly through its fields and methods, with no battle running. A test writes a state's value
 * and its turn counter, calls the matching show method to put up the mark, then plays turn starts
 * with checkStates() or clears states with PurifyStates(). The outcome is read from two displays
 * that can differ: a row of three icon slots under the status object, and a glyph string that can
 * hold more marks than the row. The value has to be written before the mark is shown, as blindness
 * proves.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/effects/wm_effect_manager.h"
#include "battle/effects/wm_game_object_pool.h"
#include "battle/units/battle_unit.h"
#include "data/stat_holders.h"
#include "support/engine_test.h"

namespace tw {
namespace {

// Gives each test a fresh enemy unit whose status object holds three inactive slots without names.
// A slot takes the name of the icon it shows, so the tests can compare names instead of pictures.
class UnitStatesTest : public EngineTest {
protected:
    UnitStatesTest() {
        Object& root = loadScene(
            "<object name='Unit'><object name='status'><object active='false'/><object active='false'/>"
            "<object active='false'/></object></object>");
        const Ref<Object> holder = root.find("Unit");
        unit = holder->add<BXBattleUnit>();
        unit->_battleUnitType = BXConstants::CharacterType::Enemy;
        unit->_enemyController = holder->add<BXEnemyController>();
        unit->status = holder->find("status");
        // The original and the current defence start equal at 5, so a shield that ends must bring
        // DEF from 50 back to exactly this number.
        unit->originalDEF = 5;
        unit->originalDmgRef = 0;
        unit->setUnitDEF(5);
    }

    // Walks the slots in order and skips the inactive ones, so a slot freed in the middle leaves
    // no gap in the result. A test that cares about the gap has to look at the slot itself.
    std::vector<std::string> icons() const {
        std::vector<std::string> shown;
        for (const Ref<Object>& slot : unit->status->children())
            if (slot->activeSelf()) shown.push_back(slot->name);
        return shown;
    }

    Ref<BXBattleUnit> unit;
};

TEST_F(UnitStatesTest, AStateOfCountKEndsAtTheKthTurnStartAndRestoresItsStat) {
    // The boss shield: DEF 50 for three turns.
    unit->_currentDefenseState = BXConstants::DefenseType::Defense;
    unit->defenseStateLastTimes = 3;
    unit->setUnitDEF(50);
    unit->showShield();
    unit->_currentHideState = BXConstants::HideType::Hide;
    unit->isInvisibleToEnemy = true;
    // The two states run side by side with counts 1 and 3. The hide must end at the first turn
    // start without taking the shield along, which lasts through the second and ends at the third.
    unit->hideStateLastTimes = 1;
    unit->showHideState();
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_01", "buff_08"}));

    unit->checkStates();  // the hide of count 1 ends before the unit acts
    EXPECT_FALSE(unit->isInvisibleToEnemy);
    EXPECT_EQ(unit->_currentHideState, BXConstants::HideType::None);
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_01"}));
    unit->checkStates();
    EXPECT_EQ(unit->getUnitDEF(), 50) << "the unit acts twice under a state of count 3";
    unit->checkStates();
    EXPECT_EQ(unit->getUnitDEF(), 5);
    EXPECT_EQ(unit->_currentDefenseState, BXConstants::DefenseType::None);
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(unit->statusGlyphs(), "");
    unit->checkStates();
    EXPECT_EQ(unit->defenseStateLastTimes, 0) << "a spent counter stays at zero";
}

TEST_F(UnitStatesTest, MarksAreNotDoubledAndAFullRowShowsOnlyTheGlyph) {
    unit->showBlindState();
    EXPECT_EQ(unit->statusGlyphs(), "") << "blindness shows nothing before its value is written";
    unit->_currentBlindState = BXConstants::BlindType::Blind;
    unit->showBlindState();
    unit->showBlindState();
    // Blindness takes one slot although it was shown twice, rage and the health mark take the
    // other two, and the row is full. The fourth mark, for mana, therefore appears in the glyphs
    // alone.
    unit->showRageState();
    unit->showHpAddState();
    unit->showMpAddState();
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_03", "buff_04", "buff_05"}));
    EXPECT_EQ(unit->statusGlyphs(), "ぁ⑥⑧⑨");

    // A freed slot stays in place under the name buff_non. The icon to its right does not move up,
    // and the mana mark that found no slot does not claim this one later.
    unit->hideRageState();
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_03", "buff_05"}));
    EXPECT_EQ(unit->status->child(1)->name, "buff_non");
    unit->hideMpAddState();  // the glyph without an icon goes alone
    EXPECT_EQ(unit->statusGlyphs(), "ぁ⑧");
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_03", "buff_05"}));
}

TEST_F(UnitStatesTest, PurifyEndsPoisonAndSleepAndLeavesTheRage) {
    unit->_currentHealthState = BXConstants::HealthType::Poisoning;
    unit->healthStateLastTimes = 5;
    unit->setPoisonDamage(Number(40));
    unit->showUnhealthState();
    unit->_currentSleepState = BXConstants::SleepType::Sleep;
    unit->sleepStateLastTimes = 2;
    unit->showSleepState();
    // Rage is the state that must survive: its value, glyph and icon are compared after the purge,
    // while poison and sleep lose both their values and their counters.
    unit->_currentRageState = BXConstants::RageType::Rage;
    unit->rageStateLastTimes = 3;
    unit->showRageState();

    unit->PurifyStates();
    EXPECT_EQ(unit->_currentHealthState, BXConstants::HealthType::Normal);
    EXPECT_EQ(unit->_currentSleepState, BXConstants::SleepType::None);
    EXPECT_EQ(unit->healthStateLastTimes + unit->sleepStateLastTimes, 0);
    EXPECT_EQ(unit->_currentRageState, BXConstants::RageType::Rage);
    EXPECT_EQ(unit->statusGlyphs(), "⑥");
    EXPECT_EQ(icons(), (std::vector<std::string>{"buff_04"}));

    // Death clears the display but not the counters.
    unit->hideAllState();
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(unit->statusGlyphs(), "");
    EXPECT_EQ(unit->rageStateLastTimes, 3);
}

TEST_F(UnitStatesTest, ASleepEndsWhenItsCounterRunsOut) {
    unit->_currentSleepState = BXConstants::SleepType::Sleep;
    unit->sleepStateLastTimes = 2;
    unit->showSleepState();
    // With a count of 2 the unit still sleeps after the first turn start and wakes at the second.
    unit->checkStates();
    EXPECT_EQ(unit->_currentSleepState, BXConstants::SleepType::Sleep);
    unit->checkStates();
    EXPECT_EQ(unit->_currentSleepState, BXConstants::SleepType::None);
    EXPECT_TRUE(icons().empty());
}

// A sleep laid again on a sleeping unit keeps one marker over it, not one for each time.
TEST_F(UnitStatesTest, ARepeatedSleepShowsOneMarker) {
    Object& root = loadScene("<object name='Pool'><WMGameObjectPool/></object>");
    const Ref<WMGameObjectPool> pool = root.find("Pool")->get<WMGameObjectPool>();
    WMEffectManager& effects = WMEffectManager::Instance();
    // The pool is loaded and the effects are registered before the sleep is first shown, so the
    // marker counted below comes from this pool.
    effects.registerBattleEffects();
    unit->_currentSleepState = BXConstants::SleepType::Sleep;
    unit->sleepStateLastTimes = 2;
    unit->showSleepState();
    unit->showSleepState();
    int shown = 0;
    // An entry of the list may be an empty reference, so it is tested before it is asked whether
    // it is active. The length of the list alone would not tell how many markers are seen.
    for (const Ref<Object>& copy : pool->FindPoolingObject(effects.commonEffectSleepBuff)->usingList)
        if (copy && copy->activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    unit->checkStates();
    unit->checkStates();
    // The marker is switched off, and the unit still holds a reference to it after waking.
    EXPECT_FALSE(unit->unit_sleep->activeSelf());
}

}  // namespace
}  // namespace tw
