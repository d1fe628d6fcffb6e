/*
 * Runs hits and MP costs through the controllers of real enemy units, made from the battle/Enemy
 * template in an otherwise empty field. A test sets a unit's stats or state, lets the engine step
 * so that the controllers take them up, then strikes and compares both the returned damage and
 * what is left. The order inside a hit is what matters: shield, dodge, stance, reduction, taunt
 * and weakness each change the amount, and the cap at maximum HP also limits the returned value.
 * Temple levels, the current level and the random rolls come from shared services, so they are set
 * before the hit that depends on them.
 */
#include "battle/damage/hp_controller.h"

#include <fmt/format.h>

#include "battle/damage/mp_controller.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/layout/template.h"
#include "platform/random.h"
#include "state/record_store.h"
#include "support/engine_test.h"

namespace tw {
namespace {

class DamagePipeline : public EngineTest {
protected:
    DamagePipeline() {
        // An empty JSON object starts the records blank, before the data manager is asked for, so
        // no temple level or knight is there beforehand.
        GDEDataManager::InitFromText("{}");
        BXDataManager::Instance();
        field = loadScene("<object name='Field'/>").find("Field");
    }

    /// An enemy of 100 HP with the given defences, its bars filled.
    Ref<BXBattleUnit> enemy(int def = 0, int reduction = 0, int dodge = 0) {
        const Ref<Object> made = instantiate("battle/Enemy", field);
        const Ref<BXBattleUnit> unit = made->get<BXBattleUnit>();
        BXEnemyController& stats = *made->get<BXEnemyController>();
        stats.HP = 100;
        stats.MP = 10;
        stats.DEF = def;
        stats.DmgReduction = reduction;
        stats.DODGE = dodge;
        // The stats have to be in place before this wait, in which the unit's controllers fill
        // current HP and MP from them: 100 and 10.
        stepSeconds(0.6f);
        return unit;
    }

    Ref<Object> field;
};

TEST_F(DamagePipeline, ReducesInOrderCapsAndKills) {
    struct Case {
        const char* what;
        int def, reduction;
        BXConstants::DefenseType stance;
        // hit goes in, taken is what getDamaged returns, and left is the HP afterwards. A hit of
        // 250 on 100 HP returns 100, so a caller never counts more damage than there was HP.
        long long hit, taken, left;
        bool dead;
    };
    using Stance = BXConstants::DefenseType;
    const Case cases[] = {
        {"one less than the HP leaves 1", 0, 0, Stance::None, 99, 99, 1, false},
        {"the HP itself kills", 0, 0, Stance::None, 100, 100, 0, true},
        {"more than the maximum is capped and returned capped", 0, 0, Stance::None, 250, 100, 0, true},
        {"the guard stance takes DEF off first, then the damage reduction", 50, 50, Stance::Defense, 81, 20, 80, false},
        {"DEF counts only in the guard stance", 50, 0, Stance::None, 30, 30, 70, false},
        {"a DEF of 100 in the guard stance stops the hit", 100, 0, Stance::Defense, 90, 0, 100, false},
        {"the super stance does nothing here", 50, 0, Stance::SuperDefense, 30, 30, 70, false},
    };
    for (const Case& c : cases) {
        // Each row gets a new unit, since HP, stance and death would otherwise carry over to the
        // next.
        const Ref<BXBattleUnit> unit = enemy(c.def, c.reduction);
        unit->_currentDefenseState = c.stance;
        BXHpController& hp = *unit->_hpController;
        // The arguments are the amount, whether the hit is magic, the attacker, and whether
        // reductions apply. In the guard row 81 is halved to about 40 and halved again to 20,
        // leaving 80.
        EXPECT_EQ(hp.getDamaged(c.hit, false, nullptr, true), Number(c.taken)) << c.what;
        EXPECT_EQ(hp.CurrentHp, Number(c.left)) << c.what;
        EXPECT_EQ(unit->isDead, c.dead) << c.what;
        if (c.dead) {
            EXPECT_EQ(hp.getDamaged(10, false, nullptr, true), Number(0)) << "a dead unit takes nothing";
        }
    }
}

// Taunt and Weakness take their temple's raised value: Soldier Skill1 is 60 - 5 per level, Assassin Skill1 200 + 15 per
// level. The taunt runs with or without reductions; Weakness only with them, on a unit under 30 % of its HP.
TEST_F(DamagePipeline, TauntAndWeaknessFollowTheirTemples) {
    struct Case {
        int soldierLevels, assassinLevels;
        long long tauntTaken, weakTaken;
    };
    // With two levels each, the taunt lets through 60 - 10 = 50 % of 1000, which is 500, and
    // weakness raises 100 to 200 + 30 = 230 %, which is 230.
    const Case cases[] = {
        {0, 0, 600, 200},
        {2, 2, 500, 230},
        {10, 4, 100, 260},
    };
    using Temple = DataBuffs::TempleType;
    BXDataManager& data = BXDataManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("temple levels {} and {}", c.soldierLevels, c.assassinLevels));
        // Temple levels can only be added here, and they last from row to row, so the rows must
        // keep both levels in rising order. A lower level in a later row would leave the loop idle
        // and the old level in force.
        while (data.getTempleLevelByType(CareerType::Soldier, Temple::Skill1) < c.soldierLevels)
            data.addTempleLevelByType(CareerType::Soldier, Temple::Skill1);
        while (data.getTempleLevelByType(CareerType::Assassin, Temple::Skill1) < c.assassinLevels)
            data.addTempleLevelByType(CareerType::Assassin, Temple::Skill1);

        const Ref<BXBattleUnit> taunting = enemy();
        // The usual 100 HP would cap a hit of 1000; 10000 leaves room for both hits to show their
        // full value.
        taunting->_hpController->MaxHp = taunting->_hpController->CurrentHp = Number(10000);
        taunting->_currentTauntState = BXConstants::TauntType::Taunt;
        EXPECT_EQ(taunting->_hpController->getDamaged(1000, false, nullptr, true), Number(c.tauntTaken));
        EXPECT_EQ(taunting->_hpController->getDamaged(1000, false, nullptr, false), Number(c.tauntTaken))
            << "the taunt needs no reductions";

        const Ref<BXBattleUnit> assassin = enemy();
        assassin->PassiveSkills.push_back(BXConstants::PassiveSkill::Weakness);
        const Ref<BXBattleUnit> weak = enemy();
        weak->_hpController->MaxHp = Number(10000);
        // 2999 of 10000 is just under the 30 % limit. The passive skill belongs to the attacker,
        // which is why the assassin is passed to the hit.
        weak->_hpController->CurrentHp = Number(2999);
        EXPECT_EQ(weak->_hpController->getDamaged(100, false, assassin, true), Number(c.weakTaken));
    }
}

TEST_F(DamagePipeline, TheMagicShieldTakesMagicAndTurnsPhysicalHitsAside) {
    const Ref<BXBattleUnit> unit = enemy();
    unit->hasMagicShield = true;
    BXHpController& hp = *unit->_hpController;
    // The flag is set after the unit was made, so the state has to be refreshed and given time
    // before the shield has its 250 points.
    hp.refreshState();
    stepSeconds(0.2f);
    ASSERT_EQ(hp.MaxMShieldHp, Number(250));
    EXPECT_EQ(hp.getDamaged(40, false, nullptr, true), Number(0));
    EXPECT_EQ(hp.getDamaged(100, true, nullptr, true), Number(100));
    // 250 - 100 is 150, which also shows that the physical hit of 40 wore nothing off the shield.
    EXPECT_EQ(hp.CurrentMShieldHp, Number(150));
    EXPECT_EQ(hp.getDamaged(400, true, nullptr, true), Number(400)) << "a breaking hit's excess is lost";
    EXPECT_FALSE(unit->hasMagicShield);
    EXPECT_EQ(hp.CurrentHp, Number(100));
    hp.getExtraDamaged(30, true);
    EXPECT_EQ(hp.CurrentHp, Number(70)) << "reflected damage goes past every defence";
}

// An enemy shows what it resists beside its bars, and a magic shield as a bar over its HP that magic wears down; the
// breaking hit takes the shield's mark away. Below scaling level 501 no enemy resists anything.
TEST_F(DamagePipeline, ResistancesAndTheMagicShieldShowBesideTheBars) {
    struct Case {
        int level, enemyId;
        bool phys, magic, shield;
    };
    // 10003 resists blows, 10004 spells, and 10021 carries a magic shield.
    const Case cases[] = {
        {1006, 10003, true, false, false},
        {1005, 10004, false, true, false},
        {1046, 10021, false, false, true},
        {446, 10021, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("enemy {} at level {}", c.enemyId, c.level));
        // initEnemyController is given no level, so the current one must be set first; it decides
        // whether the enemy's resistances are open.
        BXGameManager::Instance().currentLevel = c.level;
        const Ref<Object> made = instantiate("battle/Enemy", field);
        const Ref<BXBattleUnit> unit = made->get<BXBattleUnit>();
        unit->initEnemyController(c.enemyId, BXConstants::BattleEnvironment::Forest, EnemyType::Normal);
        // The icons stand in a fixed order: physical, magic, shield.
        ASSERT_EQ(unit->resistIcons.size(), 3u);
        EXPECT_EQ(unit->resistIcons[0]->activeSelf(), c.phys);
        EXPECT_EQ(unit->resistIcons[1]->activeSelf(), c.magic);
        EXPECT_EQ(unit->resistIcons[2]->activeSelf(), c.shield);
        stepSeconds(0.6f);
        BXHpController& hp = *unit->_hpController;
        ASSERT_TRUE(hp.foreShieldImage);
        EXPECT_FLOAT_EQ(hp.foreShieldImage->scale.x, c.shield ? 1 : 0);
        if (!c.shield) continue;
        // Four tenths of the shield go, so its bar is left at 0.6 of its width. The next hit is as
        // large as the full shield and so breaks what remains.
        hp.getDamaged(hp.MaxMShieldHp * 0.4f, true, nullptr, true);
        EXPECT_NEAR(hp.foreShieldImage->scale.x, 0.6f, 0.01f);
        hp.getDamaged(hp.MaxMShieldHp, true, nullptr, true);
        EXPECT_FLOAT_EQ(hp.foreShieldImage->scale.x, 0);
        EXPECT_FALSE(unit->resistIcons[2]->activeSelf()) << "the broken shield's mark goes";
    }
}

TEST_F(DamagePipeline, AnEnemysDodgeIsHalvedAndWithoutReduceNoneApplies) {
    const Ref<BXBattleUnit> unit = enemy(0, 50, 6);
    BXHpController& hp = *unit->_hpController;
    // The rolls are used up in order, one for each of the first two hits. Half of 6 is 3: the 2
    // dodges, the 3 does not, and the second hit of 20 is then halved by the reduction of 50.
    service<Random>().scriptInts({2, 3});
    EXPECT_EQ(hp.getDamaged(20, false, nullptr, true), Number(0)) << "a roll of 2 is under half of 6";
    EXPECT_EQ(hp.getDamaged(20, false, nullptr, true), Number(10)) << "a roll of 3 is not";
    EXPECT_EQ(hp.getDamaged(20, false, nullptr, false), Number(20)) << "no reduction, no dodge";
}

TEST_F(DamagePipeline, MpIsPaidDownToZeroAndCappedWhenAdded) {
    const Ref<BXBattleUnit> unit = enemy();
    BXMpController& mp = *unit->_mpController;
    ASSERT_EQ(mp.CurrentMp, Number(10));
    mp.consumeMp(10);
    EXPECT_EQ(mp.CurrentMp, Number(0));
    mp.addMp(4);
    mp.consumeMp(5);
    EXPECT_EQ(mp.CurrentMp, Number(0)) << "a cost above what is left leaves none";
    // The maximum is the 10 the unit was made with, so 0 + 25 stops at 10.
    mp.addMp(25);
    EXPECT_EQ(mp.CurrentMp, Number(10));
    BXGameManager::Instance().DEBUG_NOT_CONSUME_MP = true;
    mp.consumeMp(5);
    // The flag sits on the shared game manager, so it is cleared right after the one call that
    // needs it.
    BXGameManager::Instance().DEBUG_NOT_CONSUME_MP = false;
    EXPECT_EQ(mp.CurrentMp, Number(10));
}

}  // namespace
}  // namespace tw
