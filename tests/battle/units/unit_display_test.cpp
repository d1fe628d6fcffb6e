#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/damage/hp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/translate.h"
#include "engine/rig/armature.h"
#include "engine/widgets/text.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

class UnitDisplay : public SkillBattleTest {};

// The badge that a reduced blow leaves up, its text, and the hint after the third full resist.
TEST_F(UnitDisplay, BadgeTextAndHintFollowTheReduction) {
    struct Case {
        int physReduce;
        const char* badge;
        std::string text;
    };
    const std::vector<Case> cases = {
        {20, nullptr, T("C7Knight35") + "20%"},        {30, "physShiled50", T("C7Knight35") + "30%"},
        {60, "physShiled80", T("C7Knight35") + "60%"}, {85, "physShiled100", T("C7Knight35") + "85%"},
        {100, "physShiled100", T("C7Knight34")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physReduce);
        const Ref<BXBattleManager> manager = openBattle({81201}, 2);
        ASSERT_TRUE(manager && awaitKnightTurn(*manager));
        BXBattleUnit& enemy = *manager->allEnermyUnits.front();
        enemy.physReduce = c.physReduce;
        enemy.showPhysReduceAnim(false);
        const std::vector<std::pair<const char*, Ref<Object>>> badges = {{"physShiled50", enemy.physShiled50},
                                                                         {"physShiled80", enemy.physShiled80},
                                                                         {"physShiled100", enemy.physShiled100}};
        for (const auto& [badge, shown] : badges) {
            ASSERT_TRUE(shown) << badge;
            EXPECT_EQ(shown->activeSelf(), c.badge && std::string(c.badge) == badge) << badge;
        }
        EXPECT_EQ(enemy.ReduceText->text(), c.text);
        EXPECT_TRUE(enemy.ReduceText->object().activeSelf());
        stepSeconds(1);
        EXPECT_FALSE(enemy.ReduceText->object().activeSelf()) << "the text goes after its fade";
    }

    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& enemy = *manager->allEnermyUnits.front();
    enemy.physReduce = 100;
    enemy.resistCount = 0;
    enemy.showPhysReduceAnim(false);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 2);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 0) << "the third full resist shows the hint";
    // The magic shield takes a blow whatever the reduction is.
    enemy.physReduce = 0;
    enemy.showPhysReduceAnim(true);
    EXPECT_TRUE(enemy.physShiled100->activeSelf());
    EXPECT_EQ(enemy.ReduceText->text(), T("C7Knight36"));
}

// A knight's critical number is drawn in digit slots from the right, short numbers kept in the middle ones.
TEST_F(UnitDisplay, CriticalDigitsFillTheSlots) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.front();
    ASSERT_TRUE(knight.DamagePanel);
    const Ref<Object> digits = knight.DamagePanel->child(0);
    const auto shownSlots = [&] {
        std::string shown;
        for (int slot = 1; slot <= 4; ++slot) shown += digits->child(slot)->activeSelf() ? '1' : '0';
        return shown;
    };
    knight.showCriticalDigits(7);
    EXPECT_TRUE(knight.DamagePanel->activeSelf());
    EXPECT_EQ(shownSlots(), "0100");
    knight.showCriticalDigits(42);
    EXPECT_EQ(shownSlots(), "0110");
    knight.showCriticalDigits(1284);
    EXPECT_EQ(shownSlots(), "1111");
    knight.showCriticalDigits(305);
    EXPECT_EQ(shownSlots(), "1110");
    knight.hideCriticalDigits();
    EXPECT_FALSE(knight.DamagePanel->activeSelf());
    EXPECT_EQ(shownSlots(), "0000");
}

// A fallen knight keeps its fall whatever asks its figure to move; its revival stands it up.
TEST_F(UnitDisplay, AFallenFigureKeepsItsFallUntilRevived) {
    const Ref<BXBattleManager> manager = openBattle({81201, 181201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.back();
    ASSERT_TRUE(knight.armature);
    knight._hpController->getDamaged(Number(1000000000), false, {}, false);
    stepSeconds(0.2f);
    ASSERT_TRUE(knight.isDead);
    const std::string fall(knight.armature->currentAnimation());
    knight.changeModelAnim("idle", true, 1);
    knight.changeModelAnim("attack");
    EXPECT_EQ(knight.armature->currentAnimation(), fall);
    knight.revive(Number(10), Number(0));
    EXPECT_FALSE(knight.isDead);
    EXPECT_EQ(knight.armature->currentAnimation(), "idle");
}

}  // namespace
}  // namespace tw
