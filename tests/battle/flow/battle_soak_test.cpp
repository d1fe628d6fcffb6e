#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

#include "battle/bar/action_panel.h"
#include "battle/divine/ability_layer.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "items/bag/eh_page_controller.h"
#include "items/bag/eh_single_bag_item.h"
#include "items/potions/eh_potion_panel.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/record_ref.h"
#include "state/record_store.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "support/engine_test.h"

namespace tw {
namespace {

struct SoakCase {
    int seed;
    std::vector<int> team;
    int level;
    float speed;
};

class BattleSoak : public EngineTest {
protected:
    BattleSoak() {
        // A wave's enemies are seeded from the clock: a stopped one makes every run fight the same waves.
        service<Clock>().set(*DateTime::parseExact("20270104090000", DateTime::kStampPattern));
        GDEDataManager::InitFromText("{}");
        BXDataManager::Instance();
    }

    void hire(const std::vector<int>& ids) {
        BXDataManager& data = BXDataManager::Instance();
        for (std::size_t seat = 0; seat < ids.size(); ++seat) {
            const int hash = data.getKnightUniqHashcode(fmt::format("soak{}", seat));
            data.setHeroOwned(ids[seat], 1, Number(1), hash, "", Number(0), 0);
            data.SetHeroTeam(static_cast<int>(seat), hash);
        }
    }

    /// The case's team, alone in a fresh battle at its level and speed, fought by hand or automatically.
    Ref<BXBattleManager> startRun(const SoakCase& c, bool autoBattle) {
        service<Random>().seed(c.seed);
        BXDataManager::Instance().RemoveAllKnightFBT();
        hire(c.team);
        BXDataManager::Instance().settingData->isAutoBattle(autoBattle);
        BXGameManager& game = BXGameManager::Instance();
        game.prepareRun(GameType::Normal, c.level, Number(0));
        game.isGamePaused = false;
        game.isGameFinished = false;
        frameTime().scale = c.speed;
        scenes().loadNow("GameScene");
        return BXGameController::Instance()->_battleManager;
    }
};

// Seeded teams at seeded levels fight alone at each speed: the waves keep coming or the run ends, every turn that
// starts is handed back once, and the engine logs nothing.
TEST_F(BattleSoak, EveryTurnIsHandedBackOnceWithoutAStall) {
    const SoakCase cases[] = {
        {1, {1201, 301201, 101201}, 1, 1},
        {2, {1201, 301201, 101201, 201201, 401201, 501201}, 8, 2},
        {3, {601201}, 5, 3},
        {4, {1201, 101201}, 39, 3},
        {5, {1201}, 99, 2},
        {6, {81201, 181201, 281201, 381201}, 9, 2},
        {7, {41201, 141201, 241201, 341201}, 20, 3},
        {8, {481201, 581201, 441201, 541201}, 12, 3},
        {9, {681201, 781201, 641201, 741201}, 12, 2},
        {10, {881201, 2381201, 2481201, 841201}, 13, 3},
        // The bosses of a tenth, a fiftieth and a hundredth level, with their own skills.
        {11, {881201, 2381201, 2481201, 81201}, 10, 3},
        {12, {881201, 2381201, 2481201, 281201}, 50, 3},
        {13, {881201, 2381201, 2481201, 181201}, 100, 3},
    };
    std::set<std::string> bossSkillsUsed;
    int powersTaken = 0;
    for (const SoakCase& c : cases) {
        SCOPED_TRACE(fmt::format("seed {} level {} speed {}", c.seed, c.level, c.speed));
        // Divine powers are offered from kingdom level 3 on: half the runs take them, the rest see none.
        BXDataManager::Instance().playerData->kingdomLv(c.seed % 2 == 0 ? 8 : 0);
        const Ref<BXBattleManager> manager = startRun(c, true);
        const BXGameManager& game = BXGameManager::Instance();

        int lastProgress = 0;
        int progress = 0;
        for (int second = 0; second < 240 && !game.isGameFinished; ++second) {
            stepSeconds(1);
            if (const Ref<EhTowerAbilityLayer> offer = EhTowerAbilityLayer::showing()) {
                // As a player would: one of the offered powers, or the plain one when a double is offered.
                if (offer->abilityDoublePanel->activeSelf()) {
                    offer->CloseDoublePanel();
                } else if (!offer->AbilityDatas.empty()) {
                    offer->AbilityItem[static_cast<std::size_t>(second) % offer->AbilityDatas.size()]
                        ->GetAbilityButton();
                }
                powersTaken = static_cast<int>(manager->heroAbilities.size());
            }
            const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
            ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
            ASSERT_LE(inPlay, 1) << "a turn was never handed back";
            progress = manager->turnsStarted + game.currentLevel * 1000;
            for (const Ref<BXBattleUnit>& enemy : manager->allEnermyUnits)
                if (enemy && enemy->isBoss && enemy->_apController)
                    for (const Ref<BXBasicSkillController>& skill : enemy->_apController->skillGroups)
                        if (skill && skill->isUsed) bossSkillsUsed.insert(skill->object().name);
            if (second % 20 == 19) {
                ASSERT_GT(progress, lastProgress) << "the battle stalled";
                lastProgress = progress;
            }
        }
        EXPECT_GT(manager->turnsStarted, 0);
        frameTime().scale = 1;
    }
    EXPECT_TRUE(bossSkillsUsed.contains("BossAOE")) << "no boss ever struck with its own skill";
    EXPECT_GT(powersTaken, 0) << "no run took a divine power";
}

// Fought by hand, every knight's turn drinks a seeded battle potion on a seeded unit of its side, or attacks: the
// waves go on, every turn is handed back once, and a potion that waits is never carried past its turn.
TEST_F(BattleSoak, PotionsDrunkInBattleKeepTheTurnsFlowing) {
    const std::vector<int> potions = {10001, 10006, 10011, 10016, 10021, 10024, 10026, 10028,
                                      10040, 10071, 10072, 10073, 10074, 10075, 10076, 10077};
    const SoakCase cases[] = {
        {11, {81201, 181201, 281201}, 3, 2},
        {12, {381201, 481201}, 7, 3},
        {13, {581201, 681201, 781201, 1201}, 12, 1},
    };
    for (const SoakCase& c : cases) {
        SCOPED_TRACE(fmt::format("seed {} level {} speed {}", c.seed, c.level, c.speed));
        BXDataManager& data = BXDataManager::Instance();
        for (const int id : potions) data.addPotion(id, true, 3);
        const Ref<BXBattleManager> manager = startRun(c, false);
        const BXGameManager& game = BXGameManager::Instance();

        int drunk = 0;
        for (int frame = 0; frame < 60 * 240 && !game.isGameFinished; ++frame) {
            step();
            const int inPlay = manager->turnsStarted - manager->turnsHandedBack;
            ASSERT_GE(inPlay, 0) << "a turn was handed back twice";
            ASSERT_LE(inPlay, 1) << "a turn was never handed back";
            if (!manager->isWaitingPlayerAction || !manager->currentActionUnit || game.isUsingPotion ||
                manager->countDownTime > 0 || manager->remainingEnermyUnits.empty())
                continue;
            Ref<BXBattleUnit> target = manager->remainingEnermyUnits[randomIndex(manager->remainingEnermyUnits.size())];
            if (randomRange(0, 100) < 50) {
                manager->potionBtnTapped();
                // A finger reaches the list once it has opened.
                stepSeconds(0.5f);
                const Ref<EHPotionPanel> panel = manager->potionPanel;
                std::vector<Ref<EHSingleBagItem>> held;
                for (const Ref<EHSingleBagItem>& cell : panel->pageController->items)
                    if (cell && cell->itemId != 0) held.push_back(cell);
                if (held.empty()) {
                    panel->closeBtnTapped();
                } else {
                    held[randomIndex(held.size())]->BtnTapped();
                    panel->potionDetail->useBtnTapped();
                    ++drunk;
                    if (manager->potionTarget == BXBattleManager::HERO_TAG)
                        target = manager->remainingHeroUnits[randomIndex(manager->remainingHeroUnits.size())];
                    // A potion that found no effect to start leaves the turn waiting; the knight attacks instead.
                    stepSeconds(0.5f);
                    if (game.isUsingPotion) manager->unitTouched(target);
                    continue;
                }
            }
            if (manager->currentActionPanel && manager->currentActionPanel->_defalutSkill)
                manager->currentActionPanel->_defalutSkill->BtnTapped();
            manager->unitTouched(manager->remainingEnermyUnits.front());
        }
        EXPECT_GT(drunk, 0);
        EXPECT_GT(manager->turnsStarted, 0);
        EXPECT_FALSE(manager->potionPanel->object().activeSelf()) << "the list was left open";
        // Self-harming potions can cost the team the fight; either way the battle must have come to an end or gone on.
        EXPECT_TRUE(game.currentLevel > c.level || game.isGameFinished)
            << "the battle neither won a wave nor ended: turns " << manager->turnsStarted << ", potions " << drunk;
        frameTime().scale = 1;
    }
}

}  // namespace
}  // namespace tw
