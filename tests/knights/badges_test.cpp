/*
 * Loads four small objects in one scene and drives three badge components through their init
 * calls, with no panel around them. Each call takes a plain number and decides which child objects
 * are active and what the label says, so the checks read those children back directly. The same
 * component is called repeatedly, so every check also covers what the previous number left behind.
 */
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_knight_badges.h"
#include "knights/hire/eh_knight_star.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using KnightBadges = EngineTest;

TEST_F(KnightBadges, StarsUpToFiveThenTheDiamondWithTheStarsBeyond) {
    Object& root = loadScene(R"(
        <object name="Row"><EHKnightStar stars="Stars/*" DiamondClass="Diamond"/>
          <object name="Stars"><object name="S0"/><object name="S1"/><object name="S2"/><object name="S3"/>
            <object name="S4"/></object>
          <object name="Diamond"><text name="Count"/></object>
        </object>
        <object name="Among"><EHKnightStar stars="Stars/*" DiamondClass="Stars/Diamond" spacing="10"/>
          <object name="Stars"><object name="Diamond"><text/></object><object name="S0"/><object name="S1"/>
            <object name="S2"/><object name="S3"/><object name="S4"/></object>
        </object>
        <object name="Wake"><EHKnightWakeNum wakeImg="WakeImg" wakeNumText="WakeText"/>
          <object name="WakeImg"/><text name="WakeText"/></object>
        <object name="Promote"><EHKnightGemController diaImg="DiaImg" diaNumText="DiaText"/>
          <object name="DiaImg"/><text name="DiaText"/></object>)");
    EHKnightStar& row = *root.find("Row")->get<EHKnightStar>();
    const auto shownStars = [&row] {
        return static_cast<int>(std::ranges::count_if(row.stars, [](const Ref<Object>& s) { return s->activeSelf(); }));
    };
    // Up to five stars light that many children. Past five, the stars all go dark and the label
    // holds the remainder, so 6 gives "1" and 12 gives "7". An empty third value means the diamond
    // must be hidden.
    for (const auto& [stars, shown, diamond] : {std::tuple{0, 0, ""}, std::tuple{3, 3, ""}, std::tuple{5, 5, ""},
                                                std::tuple{6, 0, "1"}, std::tuple{12, 0, "7"}}) {
        row.initStarByStarNum(stars);
        EXPECT_EQ(shownStars(), shown) << stars;
        EXPECT_EQ(row.DiamondClass->activeSelf(), *diamond != 0) << stars;
        if (*diamond) {
            EXPECT_EQ(root.find("Row/Diamond/Count")->get<Text>()->text(), diamond);
        }
    }

    // A badge listed among the stars takes no star's place: three stars are three, centred.
    EHKnightStar& among = *root.find("Among")->get<EHKnightStar>();
    among.initStarByStarNum(3);
    std::vector<float> lit;
    for (const Ref<Object>& s : among.stars)
        if (s != among.DiamondClass && s->activeSelf()) lit.push_back(s->anchoredPosition.x);
    // With a spacing of 10, three centred stars stand at -10, 0 and 10. The scene puts Diamond
    // first under Stars, so counting it as a star would spoil the result.
    EXPECT_EQ(lit, (std::vector<float>{-10, 0, 10}));
    EXPECT_FALSE(among.DiamondClass->activeSelf());

    EHKnightWakeNum& wake = *root.find("Wake")->get<EHKnightWakeNum>();
    wake.initWakeNum(0);
    EXPECT_FALSE(wake.wakeImg->activeSelf());
    wake.initWakeNum(14);
    EXPECT_TRUE(wake.wakeImg->activeSelf());
    EXPECT_EQ(wake.wakeNumText->text(), "14");

    EHKnightGemController& promote = *root.find("Promote")->get<EHKnightGemController>();
    promote.initDiaNum(5);
    EXPECT_FALSE(promote.diaImg->activeSelf());
    // The label shows what lies beyond five, 20 - 5 = 15, whereas the wake badge above prints its
    // number unchanged.
    promote.initDiaNum(20);
    EXPECT_TRUE(promote.diaImg->activeSelf());
    EXPECT_EQ(promote.diaNumText->text(), "15");
}

}  // namespace
}  // namespace tw
