/*
 * Opens battles and calls a unit's display methods directly, without an attack, to check what they
 * leave showing. The resist test sets physReduce on an enemy and reads its badges, text and
 * counter; the digit test reads which slots of a knight's damage panel are active. Both wait for a
 * knight's turn before they touch a unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "core/translate.h"
#include "engine/widgets/text.h"
#include "support/skill_battle_test.h"

namespace tw {
namespace {

class ResistFeedback : public SkillBattleTest {};

// The badge that a reduced blow leaves up, its text, and the hint after the third full resist.
TEST_F(ResistFeedback, BadgeTextAndHintFollowTheReduction) {
    struct Case {
        int physReduce;
        const char* badge;
        std::string text;
    };
    // The number in a badge's name is not the reduction that brings it up: 30 shows the 50 badge,
    // 60 the 80 and 85 the 100. At 20 there is text but no badge, and at 100 the text changes to
    // one without a percentage.
    const std::vector<Case> cases = {
        {20, nullptr, T("C7Knight35") + "20%"},        {30, "physShiled50", T("C7Knight35") + "30%"},
        {60, "physShiled80", T("C7Knight35") + "60%"}, {85, "physShiled100", T("C7Knight35") + "85%"},
        {100, "physShiled100", T("C7Knight34")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physReduce);
        // Each case opens its own battle, so a badge left up by one case cannot affect the next.
        const Ref<BXBattleManager> manager = openBattle({81201}, 2);
        // The manager is tested first, so awaitKnightTurn never dereferences an empty reference.
        ASSERT_TRUE(manager && awaitKnightTurn(*manager));
        BXBattleUnit& enemy = *manager->allEnermyUnits.front();
        enemy.physReduce = c.physReduce;
        enemy.showPhysReduceAnim(false);
        const std::vector<std::pair<const char*, Ref<Object>>> badges = {{"physShiled50", enemy.physShiled50},
                                                                         {"physShiled80", enemy.physShiled80},
                                                                         {"physShiled100", enemy.physShiled100}};
        for (const auto& [badge, shown] : badges) {
            ASSERT_TRUE(shown) << badge;
            // The null check must come first, because a std::string cannot be built from a null
            // pointer. With no badge named, all three have to be hidden.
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
    // Starts the count from a known value: two full resists bring it to 2, and the third shows the
    // hint and sets it back to 0.
    enemy.resistCount = 0;
    enemy.showPhysReduceAnim(false);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 2);
    enemy.showPhysReduceAnim(false);
    EXPECT_EQ(enemy.resistCount, 0) << "the third full resist shows the hint";
    // The magic shield takes a blow whatever the reduction is.
    enemy.physReduce = 0;
    // Passing true selects the magic shield, which brings up the strongest badge and a text of its
    // own even at a reduction of 0.
    enemy.showPhysReduceAnim(true);
    EXPECT_TRUE(enemy.physShiled100->activeSelf());
    EXPECT_EQ(enemy.ReduceText->text(), T("C7Knight36"));
}

// A knight's critical number is drawn in digit slots from the right, short numbers kept in the middle ones.
TEST_F(ResistFeedback, CriticalDigitsFillTheSlots) {
    const Ref<BXBattleManager> manager = openBattle({81201}, 2);
    ASSERT_TRUE(manager && awaitKnightTurn(*manager));
    BXBattleUnit& knight = *manager->allHeroUnits.front();
    ASSERT_TRUE(knight.DamagePanel);
    const Ref<Object> digits = knight.DamagePanel->child(0);
    const auto shownSlots = [&] {
        std::string shown;
        // The slots are children 1 to 4 of the digit object, and the string lists them in that
        // order, so "0110" means slots 2 and 3.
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
    // Comes after a four-digit number on purpose: slot 4 was on and has to be switched off again.
    knight.showCriticalDigits(305);
    EXPECT_EQ(shownSlots(), "1110");
    knight.hideCriticalDigits();
    EXPECT_FALSE(knight.DamagePanel->activeSelf());
    // activeSelf reads a slot's own flag, so hiding the panel alone would not give zeros here; the
    // slots are switched off as well.
    EXPECT_EQ(shownSlots(), "0000");
}

}  // namespace
}  // namespace tw
