/*
 * Pins the whole-number results of hero growth and of the temple and relic bonuses, where the
 * moment of rounding decides the figure. The fixture passes one base Stats through initHeroData on
 * a single component and compares the first four figures of the summary; other stats are read from
 * the component itself.
 */
#include "battle/stats/basic_property.h"

#include "support/engine_test.h"

namespace tw {

class StatBlock : public EngineTest {
protected:
    /// HP, MP, STR and magic damage.
    using Main = std::array<Number, 4>;

    Main grow(CareerType career, int grade, int stars, int wakes = 0) {
        // The star count travels in base.LEVEL, so each call overwrites it. The other base stats
        // stay as the test left them.
        base.LEVEL = stars;
        const BXBasicProperty::Summary summary = block->initHeroData(career, grade, base, wakes);
        return {summary[0], summary[1], summary[2], summary[3]};
    }

    Stats base{.HP = 100, .STR = 20, .DODGE = 3, .MP = 10, .Name = "Ada"};
    Ref<BXBasicProperty> block = Object::create("Knight")->add<BXBasicProperty>();
};

TEST_F(StatBlock, GrowsByCareerGradeAndStars) {
    // HP: 100 x 1.067 + 2 = 109, x 1.033 + 2 = 115.
    EXPECT_EQ(grow(CareerType::Soldier, 1, 1), (Main{115, 10, 22, 0}));
    // HP: 102 x 1.267 + 8 = 137, x 1.2 = 164, x 1.133 + 8 = 194. Magic: 3 x 1.1 + 3 = 6, x 1.2 = 7, x 1.05 + 4 = 11.
    EXPECT_EQ(grow(CareerType::Mage, 4, 2), (Main{194, 14, 38, 11}));
    EXPECT_EQ(grow(CareerType::Elf, 2, 1)[3], 0) << "half a point of growth rounds to even";

    grow(CareerType::Thief, 31, 1);
    // The base dodge of 3 gains 1.5, and 4.5 rounds to the even 4. Rounding the gain first would
    // give 3 + 2 = 5.
    EXPECT_EQ(block->DODGE, 4) << "the sum 4.5 is rounded, not the gain";
    grow(CareerType::Paladin, 11, 1);
    EXPECT_EQ(block->HPRegenPerTurn, 3);
}

TEST_F(StatBlock, ALowestRollSoldierGrowsAsTheBalanceExpects) {
    // Rarity n rolls at least 6n + 7 HP and n strength. Strength grows with whole steps of three levels only: at level
    // 10 it is 5 x 1.3 + 10 = 16, then 16 x 1.15 + 10 = 28.
    for (const auto& [rarity, grade, hp, str] :
         {std::tuple{1, 1, 19, 3}, {1, 10, 107, 28}, {1, 20, 273, 64}, {3, 40, 1384, 235}, {5, 60, 4305, 590}}) {
        // Replaces the whole Stats, so the fixture's MP and dodge do not carry over. Rarity 3
        // starts with 6 x 3 + 7 = 25 HP and 3 strength, and also serves as the star count.
        base = {.HP = 6 * rarity + 7, .STR = rarity};
        const Main grown = grow(CareerType::Soldier, grade, rarity);
        EXPECT_EQ((std::array{grown[0], grown[2]}), (std::array<Number, 2>{hp, str})) << rarity << " " << grade;
    }
}

TEST_F(StatBlock, WakesAndStarsBeyondFiveMultiply) {
    // Two wakes triple the figures of the unwoken soldier: 115 to 345, 10 to 30, 22 to 66.
    EXPECT_EQ(grow(CareerType::Soldier, 1, 1, 2), (Main{345, 30, 66, 0}));
    // From a base of 10 MP, five stars leave the figure alone, while six, seven and eight multiply
    // it by 5, 20 and 45.
    for (const auto& [stars, mp] : {std::pair{5, 10}, {6, 50}, {7, 200}, {8, 450}}) {
        EXPECT_EQ(grow(CareerType::Soldier, 1, stars)[1], mp) << stars;
    }
}

TEST_F(StatBlock, ACareerWithoutKnightsChangesOnlyTheName) {
    const Main before = grow(CareerType::Pugilist, 9, 3);
    base.Name = "Bo";
    // The summary still holds the Pugilist's figures in spite of the new grade and stars.
    EXPECT_EQ(grow(CareerType::Shield, 50, 1), before);
    EXPECT_EQ(block->Name, "Bo");
}

TEST_F(StatBlock, TemplesRoundTwiceAndRelicsOnce) {
    Stats temples{.HP = 100, .STR = 25, .CRI = 5, .MP = 10};
    Stats relics = temples;
    applyTemples(temples, {.cri = 4, .hp = 60, .str = 50});
    applyRelics(relics, {.str = 50, .mp = 20});
    // Half of 25 is 12.5, rounded to 12 before it is added, so temples give 37. Relics round the
    // full 37.5 to the even 38. The cri bonus is added as points, 5 + 4, and not as a percentage.
    EXPECT_EQ((Main{temples.HP, temples.MP, temples.STR, temples.CRI}), (Main{160, 10, 37, 9}));
    EXPECT_EQ((Main{relics.HP, relics.MP, relics.STR, relics.CRI}), (Main{100, 12, 38, 5}));
}

}  // namespace tw
