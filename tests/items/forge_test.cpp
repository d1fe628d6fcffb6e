#include <algorithm>
#include <map>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_panel.h"
#include "items/forge/eh_forge_panel.h"
#include "platform/random.h"
#include "services/ads/eh_common_ads_btn.h"
#include "state/records/items.h"
#include "state/records/settings.h"
#include "state/records/town.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

using Kind = BXConstants::ForgeType;

TEST(ForgeRules, RecipesCostsAndRewards) {
    const std::vector<forge::MaterialNeed> needs = forge::parseRecipe("10006:1|10048:3|10053:2|10001:4|10002:9");
    ASSERT_EQ(needs.size(), 4u);  // a fifth entry is ignored
    EXPECT_EQ(needs[1].id, 10048);
    EXPECT_EQ(needs[1].count, 3);
    EXPECT_TRUE(forge::parseRecipe("").empty());
    EXPECT_EQ(forge::parseRecipe("x:y")[0].count, 0);

    // The fewest whole forges that every material allows; an empty slot never limits.
    EXPECT_EQ(forge::forgesAffordable({{1, 1}, {2, 3}, {0, 0}}, {9, 27, 0}, 1), 9);
    EXPECT_EQ(forge::forgesAffordable({{1, 1}, {2, 3}}, {9, 27}, 10), 0);
    EXPECT_EQ(forge::forgesAffordable({{1, 1}, {2, 3}}, {10, 30}, 10), 1);

    struct Case {
        int level, one, ten;
    };
    for (const Case& c : {Case{1, 1, 10}, Case{5, 1, 10}, Case{6, 2, 20}, Case{7, 3, 30}, Case{10, 3, 30}}) {
        EXPECT_EQ(forge::essence(c.level, 1), c.one) << c.level;
        EXPECT_EQ(forge::essence(c.level, 10), c.ten) << c.level;
        EXPECT_EQ(forge::forgeExp(c.level, 10), c.level * 10);
    }
    EXPECT_EQ(forge::pugilistCount(29, 1), 30);
    EXPECT_EQ(forge::pugilistCount(29, 10), 39);
    EXPECT_EQ(forge::pugilistCount(30, 1), 30);

    // Level 3 with 100 exp missing: 3000 coins and 99 gems; one or two missing cost no gems.
    EXPECT_EQ(forge::buyLevelCoins(100, 3), 3000);
    EXPECT_EQ(forge::buyLevelGems(100, 3), 99);
    EXPECT_EQ(forge::buyLevelGems(2, 9), 0);
    EXPECT_EQ(forge::rarityUpgradeGold(1), 2000);
    EXPECT_EQ(forge::rarityUpgradeGold(4), 250000);
    // Quick sell pays for the cards that have rarity 1 at the tap and are not sold yet.
    EXPECT_EQ(forge::quickSellTotal({1, 2, 1, 1}, {50, 124, 50, 7}, {false, false, true, false}), 57);
    EXPECT_EQ(forge::recipeMaxLevel(Kind::Potion, 10), 5);
    EXPECT_EQ(forge::recipeMaxLevel(Kind::Stone, 10), 10);
}

class Forge : public RulesTest {
protected:
    EHForgePanel& open() {
        player().kingdomLv(1);
        scenes().loadNow("HomeScene");
        step();
        EHForgePanel& panel = *scenes().findFirst<EHForgePanel>(Search::All);
        panel.open();
        step();
        return panel;
    }

    static void give(const std::vector<forge::MaterialNeed>& needs, int times) {
        for (const forge::MaterialNeed& need : needs) manager().addMaterial(need.id, need.count * times);
    }

    static int handhelds() {
        int pieces = 0;
        for (const auto& stack : player().handhelds()) pieces += stack->num();
        return pieces;
    }

    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
            if (popout->messageText) texts.push_back(popout->messageText->text());
        return texts;
    }
};

TEST_F(Forge, EveryLevelAndRarityOfTheShippedTablesHasSomethingToForge) {
    // The single forge draws a rarity first, so every rarity of every level must hold a piece.
    BXDataManager& data = BXDataManager::Instance();
    for (const Kind kind : {Kind::Armor, Kind::Handheld, Kind::Stone}) {
        const char* name = kind == Kind::Armor ? "armor" : kind == Kind::Stone ? "stone" : "handheld";
        const TableList table = data.ReadFromCSV(name);
        for (int level = 1; level <= forge::kMaxForgeLevel; ++level) {
            EXPECT_FALSE(forge::recipeText(data.ReadFromCSV("forgeMaterial")->rows(), level, kind).empty())
                << name << " " << level;
            for (int rarity = 1; rarity <= 5; ++rarity)
                EXPECT_FALSE(forge::equipCandidates(table->rows(), level, rarity, kind).empty())
                    << name << " level " << level << " rarity " << rarity;
        }
    }
    const TableList potions = data.ReadFromCSV("potion");
    for (int level = 1; level <= forge::kMaxPotionLevel; ++level) {
        EXPECT_FALSE(forge::recipeText(data.ReadFromCSV("forgeMaterial")->rows(), level, Kind::Potion).empty());
        EXPECT_FALSE(forge::potionCandidates(potions->rows(), level,
                                             [](std::string_view id) { return !(id >= "10078" && id <= "10089"); })
                         .empty())
            << "potion level " << level;
    }
}

TEST_F(Forge, OneForgePaysOnceAndPutsThePieceInTheBag) {
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    ASSERT_EQ(recipe.forgeType, Kind::Handheld);
    const std::vector<forge::MaterialNeed> needs = recipe.needs();
    give(needs, 1);
    const int before = handhelds();

    recipe.produceBtnTapped();
    recipe.produceBtnTapped();  // a second tap while the first is shown
    for (const forge::MaterialNeed& need : needs) EXPECT_EQ(manager().getMaterialNum(need.id), 0) << need.id;
    EXPECT_EQ(handhelds(), before + 1);
    EXPECT_EQ(player().forge()->forgeExp(), 1);
    EXPECT_EQ(player().n_essence(), "1");

    stepSeconds(2);
    EHForgeSuccess& result = *recipe.forgeSuccessLayer;
    EXPECT_TRUE(result.object().activeInHierarchy());
    EXPECT_NE(result.forgeItemId, 0);
    EXPECT_FALSE(result.repeatForgeBtn->activeSelf());  // nothing left for another

    // With the materials gone a forge is refused and nothing changes.
    recipe.produceBtnTapped();
    EXPECT_EQ(handhelds(), before + 1);
    EXPECT_EQ(player().forge()->forgeExp(), 1);
}

TEST_F(Forge, TheRarityUpgradePaysOnceAndReplacesThePiece) {
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    give(recipe.needs(), 1);
    const int before = handhelds();
    const SeededRandom pinned(7);
    recipe.produceBtnTapped();
    stepSeconds(2);
    EHForgeSuccess& result = *recipe.forgeSuccessLayer;
    ASSERT_NE(result.nextUpgradeId, 0);
    const int price = forge::rarityUpgradeGold(result.itemRarity);
    manager().SetCoin(Number(price));
    const int first = result.forgeItemId;

    EHCommonAdsBtn& payment = *result.upgradeBtn->get<EHCommonAdsBtn>();
    EXPECT_EQ(payment.goldPriceText->text(), " " + Number(price).ToString());
    payment.goldBtnTapped();
    payment.goldBtnTapped();
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_EQ(handhelds(), before + 1);  // one piece either way: the old one, or the next in its place
    const bool upgraded = result.forgeItemId != first;
    EXPECT_EQ(manager().getUnequipedHandheldNumById(first, 0), upgraded ? 0 : 1);

    // Without the gold the upgrade is refused.
    stepSeconds(1);
    if (result.upgradeBtn->activeSelf()) {
        payment.goldBtnTapped();
        EXPECT_EQ(handhelds(), before + 1);
        EXPECT_EQ(manager().GetCoin(), Number(0));
    }
}

TEST_F(Forge, TenForgesStoreTenPiecesAndTheQuickSalePaysOnceForWhatIsCommonNow) {
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    give(recipe.needs(), 9);
    const int before = handhelds();
    recipe.produceTenBtnTapped();  // nine forges' worth is refused
    EXPECT_EQ(handhelds(), before);
    give(recipe.needs(), 1);
    const SeededRandom pinned(3);
    recipe.produceTenBtnTapped();
    EXPECT_TRUE(recipe.isProcessForge);
    panel.forgeArmorBtnTapped();  // the kind cannot change while the ten are forged
    EXPECT_EQ(recipe.forgeType, Kind::Handheld);
    EXPECT_EQ(handhelds(), before + 10);
    EXPECT_EQ(player().forge()->forgeExp(), 10);
    stepSeconds(2.5f);
    EXPECT_FALSE(recipe.isProcessForge);

    EHForgeTenSuccess& ten = *recipe.forgeTenSuccessLayer;
    ASSERT_EQ(ten.cards().size(), 10u);
    int common = 0;
    int paid = 0;
    for (const EHForgeTenSuccess::Card& card : ten.cards()) {
        EXPECT_NE(card.itemId, 9999);
        if (card.itemRarity == 1) {
            ++common;
            paid += card.sellPrice;
        }
    }
    // Upgrading a common card first keeps it out of the sale.
    for (std::size_t i = 0; i < ten.cards().size(); ++i) {
        const EHForgeTenSuccess::Card& card = ten.cards()[i];
        if (card.itemRarity != 1) continue;
        const int price = card.sellPrice;
        const TableRow* row = manager().ReadFromCSV("handheld")->findById(card.itemId);
        ten.replaceCard(static_cast<int>(i), DataTables::getInteger(*row, "nextUpgradeId"));
        --common;
        paid -= price;
        break;
    }
    const Number coins = manager().GetCoin();
    ten.quickSellRarity1Items();
    ten.quickSellRarity1Items();
    EXPECT_EQ(manager().GetCoin(), coins + Number(paid));
    EXPECT_EQ(handhelds(), before + 10 - common);
}

TEST_F(Forge, RareDrawsComeNearTheirOdds) {
    std::map<int, int> rarities;
    const SeededRandom pinned(11);
    for (int i = 0; i < 4000; ++i) ++rarities[manager().getForgeEquipRarityByProb()];
    EXPECT_NEAR(rarities[1], 2000, 150);
    EXPECT_NEAR(rarities[2], 800, 100);
    EXPECT_NEAR(rarities[5], 200, 60);
}

TEST_F(Forge, TheLevelStepsStayWithinTheForgeAndPotionsStopAtFive) {
    EHForgePanel& panel = open();
    manager().addForgeExp(10000);
    panel.initForgePanel();
    EXPECT_EQ(panel.forgeLv, 10);
    EXPECT_FALSE(panel.forgeUpgradePanel->activeSelf());
    EXPECT_EQ(panel.expText->text(), T("MAXLevel"));
    panel.forgePotionBtnTapped();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    EXPECT_EQ(recipe.forgeLevel, 5);
    recipe.forgeLevelAddBtnTapped();
    EXPECT_EQ(recipe.forgeLevel, 5);
    panel.forgeStoneBtnTapped();
    EXPECT_EQ(recipe.forgeLevel, 10);
    for (int i = 0; i < 12; ++i) recipe.forgeLevelReduceBtnTapped();
    EXPECT_EQ(recipe.forgeLevel, 1);
}

TEST_F(Forge, AFullBagRefusesAndKeepsTheMaterials) {
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    give(recipe.needs(), 10);
    player().handheldUnlockedNum(handhelds() + 5);  // room for one more piece, not for ten
    const int before = handhelds();
    recipe.produceTenBtnTapped();
    EXPECT_EQ(handhelds(), before);
    EXPECT_FALSE(recipe.isProcessForge);
    for (const forge::MaterialNeed& need : recipe.needs())
        EXPECT_EQ(manager().getMaterialNum(need.id), need.count * 10);
    // The box offers the bag, on its handheld page, to make room.
    Ref<WMPopoutController> ask;
    for (const Ref<WMPopoutController>& popout : scenes().findAll<WMPopoutController>())
        if (popout->confirmButton && popout->confirmButton->object().activeInHierarchy()) ask = popout;
    ASSERT_TRUE(ask);
    ask->ConfirmTapped();
    stepSeconds(0.5f);
    const Ref<EHBagPanel> bag = scenes().findFirst<EHBagPanel>(Search::All);
    ASSERT_TRUE(bag);
    EXPECT_TRUE(bag->object().activeInHierarchy());
    EXPECT_EQ(bag->itemType, BXConstants::BagItemsType::Handheld);
    bag->closeBtnTapped();
    stepSeconds(0.5f);
    recipe.produceBtnTapped();
    EXPECT_EQ(handhelds(), before + 1);
}

TEST_F(Forge, TheBagUnderTheForgeShowsWhatWasForgedOnceTheForgeGoes) {
    EHForgePanel& panel = open();
    EHBagPanel& bag = *scenes().findFirst<EHBagPanel>(Search::All);
    bag.showPanel();
    stepSeconds(0.5f);
    const std::string before = bag.numText->text();
    give(panel.forgeMaterialLayer->needs(), 1);
    panel.forgeMaterialLayer->produceBtnTapped();
    stepSeconds(2);
    EXPECT_EQ(bag.numText->text(), before);
    // However it goes, by its close or the back key.
    panel.object().setActive(false);
    EXPECT_NE(bag.numText->text(), before);
}

TEST_F(Forge, ItsLessonPlaysAtTheFirstOpeningOnly) {
    settings().tut_forge(0);
    EHForgePanel& panel = open();
    stepSeconds(1);
    const Ref<WMPopoutIntro> intro = scenes().findFirst<WMPopoutIntro>(Search::All);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->isRunning());
    EXPECT_EQ(settings().tut_forge(), 1);
    // The materials, then the forge button.
    for (int i = 0; i < 2; ++i) {
        stepSeconds(2);
        intro->ContinueButtonTapped();
    }
    stepSeconds(2);
    EXPECT_FALSE(intro->isRunning());
    panel.closeBtnTapped();
    stepSeconds(0.5f);
    panel.open();
    stepSeconds(1);
    EXPECT_FALSE(intro->isRunning());
}

TEST_F(Forge, ItOpensOnTheKindWhoseRecipeIsComplete) {
    for (const forge::MaterialNeed& need : forge::parseRecipe("10001:1|10053:3|10048:2"))
        manager().addMaterial(need.id, need.count);
    EHForgePanel& panel = open();
    EXPECT_EQ(panel.forgeMaterialLayer->forgeType, Kind::Armor);
    EXPECT_EQ(panel.forgeTitleText->text(), T("ForgeAmor"));
}

TEST_F(Forge, TheRebirthTipShowsOnlyAfterARebirth) {
    EHForgePanel& panel = open();
    EXPECT_FALSE(panel.CrossInfo->activeSelf());
    manager().SetDimension(1);
    panel.initForgePanel();
    EXPECT_TRUE(panel.CrossInfo->activeSelf());
    EXPECT_TRUE(panel.CrossInfoButton->activeSelf());
    EXPECT_EQ(panel.CrossInfoText->text(), T("cross_not_keep"));
}

TEST_F(Forge, ClosingWithTheBackKeyClearsTheUpgradeFlag) {
    EHForgePanel& panel = open();
    BXGameManager::Instance().isStrengthenEquip = true;
    panel.object().setActive(false);
    EXPECT_FALSE(BXGameManager::Instance().isStrengthenEquip);
}

// Each material of a recipe says where a player gets it: the hunting materials name their battle levels, and planks
// and ingots, which no battle drops, name the exchange page that trades them.
TEST_F(Forge, EachMaterialSaysWhereItComesFrom) {
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    // The first weapon recipe: a chipped tooth, three pine planks and two copper ingots.
    ASSERT_GE(recipe.needs().size(), 3u);
    ASSERT_EQ(recipe.needs()[0].id, 10006);
    ASSERT_EQ(recipe.needs()[1].id, 10048);
    ASSERT_EQ(recipe.needs()[2].id, 10053);
    recipe.material1HintTapped();
    recipe.material2HintTapped();
    recipe.material3HintTapped();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Found in battles of levels 1 to 60",
                                                  "No battle drops this: trade for it on the Planks page of the Mines' "
                                                  "Exchange",
                                                  "No battle drops this: trade for it on the Ingots page of the Mines' "
                                                  "Exchange"}));
}

// The buy-the-level offer is priced from the level shown and the exp still missing; buying the last level fills the
// bar, shows the top and announces the new level, and a forge at the top announces nothing.
TEST_F(Forge, BuyingTheRestOfALevelPaysTheShownPriceAndAnnouncesTheNewLevel) {
    player().forge()->forgeExp(33);  // level 3, 1 exp short of level 4
    EHForgePanel& panel = open();
    EXPECT_EQ(panel.forgeLv, 3);
    EXPECT_EQ(panel.forgeUpgradeCoin, 1 * 3 * 10);
    EXPECT_EQ(panel.forgeUpgradeGem, 0);

    player().forge()->forgeExp(566 + 10);  // level 9, 10 of its 270 in
    panel.initForgePanel();
    ASSERT_EQ(panel.forgeLv, 9);
    EXPECT_EQ(panel.forgeUpgradeCoin, 260 * 9 * 10);
    EXPECT_EQ(panel.forgeUpgradeGem, 260 / 3 * 9);
    manager().AddCoin(Number(100000));
    manager().ChangeGem(1000);
    const Number coins = manager().GetCoin();
    const int gems = manager().GetGem();
    panel.upgradeBtnTapped();
    step();
    const std::vector<Ref<WMPopoutController>> boxes = scenes().findAll<WMPopoutController>();
    ASSERT_FALSE(boxes.empty());
    boxes.back()->ConfirmTapped();
    EXPECT_EQ(player().forge()->forgeExp(), 836);
    EXPECT_EQ(manager().GetCoin(), coins - Number(23400));
    EXPECT_EQ(manager().GetGem(), gems - 774);
    stepSeconds(1);
    EXPECT_EQ(panel.forgeLv, 10);
    EXPECT_FALSE(panel.forgeUpgradePanel->activeSelf());
    EXPECT_EQ(panel.expText->text(), T("MAXLevel"));
    const std::vector<std::string> shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), T("UpgradeSuccess")), shown.end());
}

// After a single forge the repeat button counts the further single forges the materials allow and forges again with
// the same recipe; the class quest's forging task counts equipment pieces up to its target of 30, never potions.
TEST_F(Forge, TheRepeatButtonCountsWhatIsLeftAndTheQuestCountsOnlyEquipment) {
    player().PugilistLv(1);
    player().Pugilist2_1(29);
    EHForgePanel& panel = open();
    EHForgeMaterial& recipe = *panel.forgeMaterialLayer;
    give(recipe.needs(), 3);
    const int before = handhelds();
    recipe.produceBtnTapped();
    stepSeconds(2);
    EHForgeSuccess& result = *recipe.forgeSuccessLayer;
    EXPECT_TRUE(result.repeatForgeBtn->activeSelf());
    EXPECT_EQ(result.repeatForgeText->text(), T("YouCanForge") + "2");
    EXPECT_EQ(player().Pugilist2_1(), 30);

    result.repeatForgeBtnTapped();
    EXPECT_EQ(handhelds(), before + 2);
    EXPECT_EQ(player().Pugilist2_1(), 30);  // at the target it stays
    stepSeconds(2);
    EXPECT_TRUE(result.repeatForgeBtn->activeSelf());
    EXPECT_EQ(result.repeatForgeText->text(), T("YouCanForge") + "1");
    result.repeatForgeBtnTapped();
    stepSeconds(2);
    EXPECT_EQ(handhelds(), before + 3);
    EXPECT_FALSE(result.repeatForgeBtn->activeSelf());

    // A potion forge never counts, even below the target.
    player().Pugilist2_1(5);
    result.closeBtnTapped();
    stepSeconds(1);
    panel.forgePotionBtnTapped();
    give(recipe.needs(), 11);
    recipe.produceBtnTapped();
    stepSeconds(2);
    recipe.produceTenBtnTapped();
    stepSeconds(2.5f);
    EXPECT_EQ(player().Pugilist2_1(), 5);
    // A ten-forge of equipment from 29 carries it past the target.
    player().Pugilist2_1(29);
    player().handheldUnlockedNum(100);  // room for ten more stacks
    panel.forgeHandheldBtnTapped();
    give(recipe.needs(), 10);
    recipe.produceTenBtnTapped();
    stepSeconds(2.5f);
    EXPECT_EQ(player().Pugilist2_1(), 39);
}

}  // namespace
}  // namespace tw
