/*
 * Pins down how older relic widgets act on the player's current records. The upgrade panel and its
 * card take their calls without spending stones, while the pick of three still hands over a relic
 * and starts the run again. Both are built from small scenes and called directly.
 */
#include "progression/prestige/legacy_relics.h"
#include "data/rules_fixture.h"
#include "state/records/items.h"

namespace tw {
namespace {

using LegacyRelicsTest = RulesTest;

TEST_F(LegacyRelicsTest, TheUpgradePanelIsInertAndItsCloseHidesIt) {
    Object& root = loadScene(
        "<object name='Panels' anchor='fill'><object name='RelicUpgrade'><BXRelicUpgrade/>"
        "<object name='Card'><BXRelic index='3' currentLv='2'/></object></object></object>");
    const Ref<BXRelicUpgrade> panel = root.find("Panels/RelicUpgrade")->get<BXRelicUpgrade>();
    const Ref<BXRelic> card = root.find("Panels/RelicUpgrade/Card")->get<BXRelic>();
    const Number stones = manager().getElfStoneNum();
    panel->initRelicUpgradePanel();
    panel->upgradeBtnTapped();
    card->initRelic();
    card->btnTapped();
    EXPECT_EQ(card->maxLv, 0) << "the table no longer has the earlier columns";
    EXPECT_EQ(manager().getElfStoneNum(), stones);
    // The panel is still up after the calls above; the close call is what hides it.
    EXPECT_TRUE(panel->object().activeSelf());
    panel->closeRelicUpgrade();
    EXPECT_FALSE(panel->object().activeSelf());
}

TEST_F(LegacyRelicsTest, TheOldPickGivesItsRelicAndStartsOverWithoutStones) {
    Object& root = loadScene(
        "<object name='Panels' anchor='fill'><object name='Pick'><BXRelicSelect relicIndex1='10001' "
        "relicIndex2='10002' relicIndex3='10003'/></object></object>");
    const Ref<BXRelicSelect> pick = root.find("Panels/Pick")->get<BXRelicSelect>();
    manager().SetCoin(Number(500));
    player().maxPassLevel(120);
    // The second button uses relicIndex2, 10002, which is the record at index 1, so the first
    // relic stays unowned. The pick counts as a rebirth too: dimension 0 becomes 1, the 500 coins
    // go and the best level drops from 120 to 1.
    pick->relic2BtnTapped();
    EXPECT_EQ(manager().GetDimension(), 1);
    EXPECT_EQ(manager().GetCoin(), Number());
    EXPECT_EQ(player().maxPassLevel(), 1);
    EXPECT_EQ(manager().getElfStoneNum(), Number());
    EXPECT_TRUE(player().relics()[1]->isOwned());
    EXPECT_FALSE(player().relics()[0]->isOwned());
    EXPECT_FALSE(pick->object().activeSelf());
}

}  // namespace
}  // namespace tw
