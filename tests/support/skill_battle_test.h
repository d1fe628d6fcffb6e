#pragma once

#include <fmt/format.h>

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
#include "platform/random.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {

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

    static Ref<BXBasicSkillController> skillOf(BXBattleUnit& unit, const std::string& name) {
        for (const Ref<BXBasicSkillController>& skill : unit._apController->skillGroups)
            if (skill && skill->object().name == name) return skill;
        return {};
    }
};

}  // namespace tw
