#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/bar/action_panel.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {

/// Whom a skill case is cast at: the first living enemy, the caster, or the caster hurt beforehand.
enum class SkillAim { FirstEnemy, Self, HurtKnight };

/// What a case's check sees once the cast has handed the turn back.
struct SkillCast {
    BXBattleManager& manager;
    BXBattleUnit& caster;
    BXBattleUnit& target;
    std::vector<Number> enemyHpBefore;
    Number targetHpBefore;
    Number targetHpAfter;
    Number casterHpBefore;
};

struct SkillCase {
    int knightId;
    std::string skill;
    SkillAim aim;
    /// HP each living enemy that is struck loses; 0 where the skill strikes none.
    int enemyLoss;
    /// Whether every enemy is struck, or the target alone.
    bool wholeWave;
    std::function<void(const SkillCast&)> check;
    /// Changes to the battle just before the cast.
    std::function<void(BXBattleManager&, BXBattleUnit&)> setup = nullptr;
};

/// How a table of skill cases is fought.
struct SkillCaseRules {
    int waveLevel;
    /// Applied to every case after the round figures.
    std::function<void(BXBattleManager&, BXBattleUnit&)> adjust = nullptr;
    /// Leaves a caster aimed at as `HurtKnight` hurt, before the case's own set-up.
    std::function<void(BXBattleUnit&)> hurt = nullptr;
    std::size_t leastEnemies = 1;
};

/// A real battle scene with a hand-picked team of five-star knights, fought by hand, for casting skills.
class SkillBattleTest : public EngineTest {
protected:
    static constexpr int kStars = 5;

    SkillBattleTest() {
        GDEDataManager::InitFromText("{}");
        BXDataManager::Instance();
    }

    static void hire(const std::vector<int>& ids) {
        BXDataManager& data = BXDataManager::Instance();
        data.RemoveAllKnightFBT();
        for (std::size_t seat = 0; seat < ids.size(); ++seat) {
            const int hash = data.getKnightUniqHashcode(fmt::format("caster{}", seat));
            data.setHeroOwned(ids[seat], kStars, Number(1), hash, "", Number(0), 0);
            data.SetHeroTeam(static_cast<int>(seat), hash);
        }
    }

    /// Level 2 brings a wave of one enemy, level 3 of four.
    static Ref<BXBattleManager> openBattle(const std::vector<int>& team, int level) {
        // Each wave's enemies are drawn from the clock: a stopped clock gives the same fight on every run.
        service<Clock>().set(DateTime(2026, 5, 1, 12, 0, 0));
        service<Random>().seed(7);
        hire(team);
        BXDataManager::Instance().settingData->isAutoBattle(false);
        BXGameManager& game = BXGameManager::Instance();
        game.prepareRun(GameType::Normal, level, Number(0));
        game.isGamePaused = false;
        game.isGameFinished = false;
        scenes().loadNow("GameScene");
        return BXGameController::Instance()->_battleManager;
    }

    /// Steps until a knight waits for the player; enemies act on their own until then.
    bool awaitKnightTurn(BXBattleManager& manager) {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (manager.isWaitingPlayerAction && manager.currentActionUnit && manager.currentActionUnit->isHero())
                return true;
            step();
        }
        return false;
    }

    /// Fells every enemy of the wave but the first, which is left at 1 HP, so that the next blow ends the wave.
    static void leaveOneEnemyAtOneHp(BXBattleManager& manager, const Number& fellingBlow) {
        const std::vector<Ref<BXBattleUnit>> wave = manager.remainingEnermyUnits;
        for (std::size_t i = 1; i < wave.size(); ++i) wave[i]->_hpController->getDamaged(fellingBlow, false, {}, false);
        manager.remainingEnermyUnits.resize(1);
        wave.front()->_hpController->CurrentHp = Number(1);
    }

    /// Taps the skill's button and then the target, as a finger would, and steps until the turn comes back or ten
    /// seconds have passed. Answers how many turns were handed back meanwhile.
    int castByTap(BXBattleManager& manager, BXBasicSkillController& skill, const Ref<BXBattleUnit>& target) {
        const int handedBack = manager.turnsHandedBack;
        skill.object().get<Button>()->tap();
        manager.unitTouched(target);
        for (int frame = 0; manager.turnsHandedBack == handedBack && frame < 60 * 10; ++frame) step();
        return manager.turnsHandedBack - handedBack;
    }

public:
    // Round figures, so that each case's numbers read off directly from the temple values of a fresh castle: the
    // caster's STR and magic power 1000 with no critical, 20 % of blows and 50 % of spells resisted, and enemies that
    // neither dodge, soften nor reflect a hit.
    static constexpr int kRoundPower = 1000;
    static constexpr int kRoundPhysReduce = 20;
    static constexpr int kRoundMagicReduce = 50;
    static constexpr int kRoundEnemyHp = 100000;
    static constexpr int kRoundKnightHp = 10000;

protected:
    static void setRoundFigures(BXBattleManager& manager, BXBattleUnit& caster) {
        Stats& stats = *caster._heroController;
        stats.STR = Number(kRoundPower);
        stats.MGDamage = Number(kRoundPower);
        stats.MGRate = 0;
        stats.CRI = 0;
        stats.DODGE = 0;
        stats.DmgReduction = 0;
        caster.originalSTR = Number(kRoundPower);
        caster.originalMgDamage = Number(kRoundPower);
        caster._hpController->MaxHp = Number(kRoundKnightHp);
        caster._hpController->CurrentHp = Number(kRoundKnightHp);
        caster._mpController->CurrentMp = Number(10000);
        for (const Ref<BXBattleUnit>& enemy : manager.allEnermyUnits) {
            Stats& e = *enemy->_enemyController;
            e.DODGE = 0;
            e.DmgReduction = 0;
            e.DmgReflection = 0;
            enemy->physReduce = kRoundPhysReduce;
            enemy->magicReduce = kRoundMagicReduce;
            enemy->hasMagicShield = false;
            enemy->_hpController->MaxHp = Number(kRoundEnemyHp);
            enemy->_hpController->CurrentHp = Number(kRoundEnemyHp);
        }
    }

    /// Casts each case by tap in a real battle and checks its numbers and states, its MP paid once, and one
    /// hand-back; then each case that strikes ends the wave by killing the last enemy, and still hands back once.
    void castEachCase(const std::vector<SkillCase>& cases, const SkillCaseRules& rules) {
        for (const SkillCase& c : cases) {
            for (const bool finishing : {false, true}) {
                if (finishing && c.enemyLoss == 0) continue;
                SCOPED_TRACE(fmt::format("{}{}", c.skill, finishing ? " on the last enemy" : ""));
                castCase(c, rules, finishing);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }

    static Ref<BXBasicSkillController> skillOf(BXBattleUnit& unit, const std::string& name) {
        for (const Ref<BXBasicSkillController>& skill : unit._apController->skillGroups)
            if (skill && skill->object().name == name) return skill;
        return {};
    }

private:
    void castCase(const SkillCase& c, const SkillCaseRules& rules, bool finishing) {
        const Ref<BXBattleManager> manager = openBattle({c.knightId}, rules.waveLevel);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(awaitKnightTurn(*manager));
        const Ref<BXBattleUnit> caster = manager->currentActionUnit;
        const Ref<BXBasicSkillController> skill = skillOf(*caster, c.skill);
        if (!skill) {
            std::string row;
            for (const std::string& name : caster->skills) row += name + " ";
            FAIL() << "the row holds no " << c.skill << "; unit " << caster->getUnitID() << " has " << row;
        }
        setRoundFigures(*manager, *caster);
        if (rules.adjust) rules.adjust(*manager, *caster);
        if (finishing) leaveOneEnemyAtOneHp(*manager, Number(kRoundEnemyHp));

        Ref<BXBattleUnit> target = c.aim == SkillAim::FirstEnemy ? manager->remainingEnermyUnits.front() : caster;
        if (c.aim == SkillAim::HurtKnight && rules.hurt) rules.hurt(*target);
        ASSERT_GE(manager->allEnermyUnits.size(), rules.leastEnemies);
        if (c.setup) c.setup(*manager, *caster);
        std::vector<Number> before;
        for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
            before.push_back(enemy->_hpController->CurrentHp);
        const Number targetHpBefore = target->_hpController->CurrentHp;
        const Number casterHpBefore = caster->_hpController->CurrentHp;
        const Number mpBefore = caster->_mpController->CurrentMp;
        const int level = BXGameManager::Instance().currentLevel;

        // Through the button, as a finger would.
        ASSERT_EQ(castByTap(*manager, *skill, target), 1) << "the turn was never handed back";

        EXPECT_EQ(caster->_mpController->CurrentMp, mpBefore - Number(skill->ConsumeMpPerLevel * kStars));
        if (finishing) {
            stepSeconds(3);
            EXPECT_GT(BXGameManager::Instance().currentLevel, level) << "the wave did not end";
        } else {
            for (std::size_t i = 0; i < manager->allEnermyUnits.size(); ++i) {
                const bool struck = (c.wholeWave || manager->allEnermyUnits[i] == target) && before[i] > Number();
                const Number loss = before[i] - manager->allEnermyUnits[i]->_hpController->CurrentHp;
                EXPECT_EQ(loss, Number(struck ? c.enemyLoss : 0)) << "enemy " << i;
            }
            if (c.check)
                c.check(SkillCast{*manager, *caster, *target, before, targetHpBefore, target->_hpController->CurrentHp,
                                  casterHpBefore});
        }
        // Whatever follows, this skill never hands back a second time: no more hand-backs than turns in play.
        for (int frame = 0; frame < 120 && !BXGameManager::Instance().isGameFinished; ++frame) {
            step();
            const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
            ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
            ASSERT_LE(inPlay, 1);
        }
    }
};

}  // namespace tw
