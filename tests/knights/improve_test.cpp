/*
 * Checks the star-up, wake, promote and replace flows by tapping the panels' own buttons, and the
 * cost rules beneath them by direct calls. The fixture loads the panels as one scene and reaches
 * the tabs through hub; a test stocks the player through manager(), picks a knight, taps start,
 * then reads the record, the stock, the popup text or the result panel. Payment and gain are read
 * with no step after the tap, so both must happen inside it. The show that follows runs on
 * simulated time, which the tests advance with stepSeconds.
 */
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "knights/improve/eh_promote.h"
#include "knights/improve/eh_promote_result.h"
#include "knights/improve/eh_replace_knight.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/improve/eh_wake_panel.h"
#include "knights/improve/improve_rules.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The rows sit on both sides of the points where a rule changes: star 4 to 5 for the price and
// badge count, 5 to 6 and 15 to 16 for the fodder.
TEST(ImproveRules, CostsFollowTheStarOrTheWakeCountAndThePromotePriceNeverWraps) {
    struct StarCase {
        int star, badge, count, fodder;
        Number price;
    };
    // The badge id is 10020 plus the star. From star 5 the price is (star - 4) times 10000000, so
    // star 219 costs 2150000000, which is past the 32-bit limit of 2147483647 and would turn
    // negative in a plain int.
    for (const StarCase& c : {StarCase{1, 10021, 20, 3, Number(0)},
                              {2, 10022, 80, 3, Number(0)},
                              {3, 10023, 150, 3, Number(0)},
                              {4, 10024, 300, 3, Number(0)},
                              {5, 10025, 20, 3, Number(10000000)},
                              {6, 10026, 20, 2, Number(20000000)},
                              {15, 10035, 20, 2, Number(110000000)},
                              {16, 10036, 20, 1, Number(120000000)},
                              {219, 10239, 20, 1, Number(std::int64_t{2150000000})}}) {
        EXPECT_EQ(improve::starUpBadgeId(c.star), c.badge) << c.star;
        EXPECT_EQ(improve::starUpBadgeCount(c.star), c.count) << c.star;
        EXPECT_EQ(improve::promoteFodderCount(c.star), c.fodder) << c.star;
        EXPECT_EQ(improve::promotePrice(c.star), c.price) << c.star;
    }
    // Both tables are indexed by the wakes already made, so entry 0 prices the first wake.
    // Material grows by 101 a wake; stones grow by 150, 250, 350 and 450.
    const int material[] = {200, 301, 402, 503, 604};
    const int stones[] = {2000, 2150, 2400, 2750, 3200};
    for (int w = 0; w < 5; ++w) {
        EXPECT_EQ(improve::wakeMaterialCost(w), material[w]) << w;
        EXPECT_EQ(improve::wakeElfStoneCost(w), Number(stones[w])) << w;
    }
    // A new class joins the draw once its three quest stages are done (stored value above 2).
    EXPECT_EQ(improve::replaceCareers(2, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // With both stored values above 2, classes 9 and 10 join the nine basic ones; with 2 and 0,
    // above, neither does.
    EXPECT_EQ(improve::replaceCareers(3, 5), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // NONE stays closed even when both quest values are far past the limit.
    EXPECT_FALSE(improve::replaceCareerOpen(static_cast<int>(CareerType::NONE), 9, 9));
}

// Kept as text because the record's n_exp field takes a string. The same amount is below the top
// level of a six-star knight, which the promote test relies on.
constexpr char kTopLevelExp[] = "192450";

// Holds references to the panels under test; the records are reached through the base fixture's
// manager() and player().
class ImproveTest : public RulesTest {
protected:
    // The scene is loaded before the references are taken from it, and the three tabs come from
    // the hub's own fields. Kingdom level 30 is above the level the replace panel asks for, so a
    // test of that refusal has to lower it.
    ImproveTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/><knights.KnightsUp/"
            "><knights.ImproveResult/>"
            "<knights.Replace/></object>");
        hub = root.find("Panels/KnightsUpPanel")->get<EHKnightsUpPanel>();
        starUp = hub->starUpPanel;
        wake = hub->wakePanel;
        promote = hub->promotePanel;
        result = root.find("Panels/ImproveResultPanel")->get<EHPromoteResult>();
        replace = root.find("Panels/ReplacePanel")->get<EHReplaceKnight>();
        picker = root.find("Panels/HeroesSelectPanel")->get<BXHeroesSelect>();
        player().kingdomLv(30);
        settings().newTuts().assign(16, true);
    }

    // Gives the text of the first popup found, or an empty string when there is none. An old popup
    // would answer for a new one, so tests call clearBoxes between two refusals.
    std::string lastBox() const {
        const Ref<WMPopoutController> box = scenes().findFirst<WMPopoutController>();
        return box ? box->messageText->text() : "";
    }
    // Removes every popup found, not just the one lastBox reads, so the next check can't match an
    // earlier message.
    void clearBoxes() {
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) box->object().destroy();
        step();
    }
    /// A knight of star `star` (base star 5 plus star-ups from 5 on) at the top level of five stars.
    GDEHeroData& topKnight(int hashCode, int star, int id = 180001) {
        // The base star is capped at 5 and the rest goes into star-ups: star 8 is stored as 5 and
        // 3, star 4 as 4 and 0.
        GDEHeroData& hero = addKnight(hashCode, id, std::min(star, 5));
        hero.starNumUpgradeTimes(std::max(0, star - 5));
        hero.n_exp(kTopLevelExp);
        return hero;
    }
    // Dereferences the lookup, so the knight must still be owned. Knights that were consumed are
    // checked through manager() instead, whose result can be tested for being empty.
    GDEHeroData& hero(int hashCode) { return *manager().GetHeroOwnedByHashcode(hashCode); }
    // Asks the guard on the hub's own object, while CommitGuard::anyHolding() asks about guards in
    // general.
    bool holding() const { return hub->object().get<CommitGuard>()->holding(); }
    /// Every way a player could cut a paid sequence short: the start button again, the tabs, the close button.
    void interruptWith(const std::function<void()>& again) {
        // Call this only while a paid sequence is running: the last check expects a guard to be
        // held after all the taps.
        again();
        hub->tap1BtnTapped();
        hub->tap3BtnTapped();
        hub->closeBtnTapped();
        EXPECT_TRUE(CommitGuard::anyHolding()) << "the back key does nothing while this holds";
    }

    Ref<EHKnightsUpPanel> hub;
    Ref<EHStarUpPanel> starUp;
    Ref<EHWakePanel> wake;
    Ref<EHPromote> promote;
    Ref<EHPromoteResult> result;
    Ref<EHReplaceKnight> replace;
    Ref<BXHeroesSelect> picker;
};

// Walks one knight from four stars to five, passing each refusal on the way: no knight chosen, too
// few badges, and finally no star-up left.
TEST_F(ImproveTest, StarUpRefusesInOrderThenPaysAndRisesOnceWhateverIsTappedDuringTheShow) {
    addKnight(11, 100001, 1);
    addKnight(44, 160001, 4);
    hub->showPanel();
    stepSeconds(0.5f);
    hub->tap2BtnTapped();
    stepSeconds(0.5f);
    starUp->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("SelectTrainKnight2"));
    clearBoxes();

    // The picker shows the knights below five stars, each in the cell of its place, and counts the whole roster; a
    // tap previews and the confirm button chooses.
    topKnight(55, 5);
    starUp->chooseKnightToTrainBtnTapped();
    // All three knights are counted, but the third cell is hidden because knight 55 already has
    // five stars. Code that walks the cells must therefore skip inactive ones.
    EXPECT_EQ(picker->itemsCount, 3);
    EXPECT_FALSE(picker->items[2]->object().activeSelf());
    picker->previewKnight(*picker->items[1]);
    picker->ConfirmBtnClick();
    ASSERT_EQ(starUp->traiKnightHashcode, 44);
    EXPECT_EQ(starUp->badgeId, 10024);
    EXPECT_EQ(starUp->badgeReqNum, 300);
    EXPECT_NE(starUp->skillsText->text().find(T("NewSkill")), std::string::npos) << "the third skill comes at five";

    // One badge short of the 300 needed at star 4, so the check fails at its exact edge.
    manager().addMaterial(10024, 299);
    starUp->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("ResourcesNotEnough"));
    clearBoxes();
    EXPECT_EQ(hero(44).starNumUpgradeTimes(), 0);

    manager().addMaterial(10024, 1);
    starUp->startTrainBtnTapped();
    EXPECT_EQ(hero(44).starNumUpgradeTimes(), 1) << "paid and raised in the same step";
    EXPECT_EQ(manager().getMaterialNum(10024), 0);
    // The price is handed back before the interruptions, so a second payment would not be stopped
    // by an empty stock. The unchanged 300 shows that the repeated tap took nothing.
    manager().addMaterial(10024, 300);
    interruptWith([&] { starUp->startTrainBtnTapped(); });
    EXPECT_EQ(hero(44).starNumUpgradeTimes(), 1);
    EXPECT_EQ(manager().getMaterialNum(10024), 300);
    EXPECT_TRUE(hub->object().activeSelf());

    stepSeconds(1.5f);
    EXPECT_TRUE(result->object().activeSelf());
    // The result panel shows the top level before and after: 50 at four stars, 60 at five.
    EXPECT_EQ(result->heroMaxLv->text(), "50");
    EXPECT_EQ(result->heroMaxLv2->text(), "60");
    stepSeconds(4);
    EXPECT_FALSE(holding());
    // Raised to five stars, the knight ends on the hint, and a further tap names the reason.
    EXPECT_TRUE(starUp->hintText->activeSelf());
    // No badge 10025 is owned here, yet the message is about the star limit, so that limit is
    // checked before the stock.
    starUp->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("C7Knight15"));
    EXPECT_EQ(manager().getMaterialNum(10025), 0);
}

TEST_F(ImproveTest, WakeTakesTheLiveStockOnceAndItsPipsStayInRange) {
    GDEHeroData& low = topKnight(55, 5);
    // Overwrites the top-level experience, leaving knight 55 with five stars but far below its top
    // level.
    low.n_exp("1");
    topKnight(66, 5);
    hub->showPanel();
    stepSeconds(0.5f);
    hub->tap3BtnTapped();
    stepSeconds(0.5f);

    wake->chooseKnightToTrain(55);
    EXPECT_TRUE(wake->hintText->activeSelf());
    // Five times what the first wake costs, in both currencies, so the refusal can come from the
    // level alone.
    manager().addMaterial(improve::kWakeMaterial, 1000);
    manager().addElfStoneNum(Number(10000));
    wake->startTrainBtnTapped();
    EXPECT_EQ(hero(55).wakeNum(), 0) << "below its top level a knight does not wake";

    // Empties both stocks again so that the amounts below are exact.
    manager().consumeMaterial(improve::kWakeMaterial, 1000);
    manager().subElfStoneNum(Number(10000));
    // Material is one short of 200 while the stones match their price of 2000, so one missing
    // currency is enough to refuse.
    manager().addMaterial(improve::kWakeMaterial, 199);
    manager().addElfStoneNum(Number(2000));
    wake->chooseKnightToTrain(66);
    EXPECT_EQ(wake->badgeReqNum, 200);
    EXPECT_EQ(wake->badgeReqNum2, Number(2000));
    wake->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("ResourcesNotEnough"));
    clearBoxes();

    manager().addMaterial(improve::kWakeMaterial, 1);
    // Both stocks now equal the price, so a wake has to leave both at zero.
    wake->startTrainBtnTapped();
    EXPECT_EQ(hero(66).wakeNum(), 1);
    EXPECT_EQ(manager().getMaterialNum(improve::kWakeMaterial), 0);
    EXPECT_EQ(manager().getElfStoneNum(), Number(0));
    // The tab still shows the old price; with the stock given back, a second tap must still not wake again.
    manager().addMaterial(improve::kWakeMaterial, 200);
    manager().addElfStoneNum(Number(2000));
    interruptWith([&] { wake->startTrainBtnTapped(); });
    EXPECT_EQ(hero(66).wakeNum(), 1);
    stepSeconds(6);
    EXPECT_EQ(result->heroWakeNum->text(), "0");
    EXPECT_EQ(result->heroWakeNum2->text(), "1");
    // The tab has refreshed itself after the show and now asks the price of the second wake, entry
    // 1 of the cost tables.
    EXPECT_EQ(wake->badgeReqNum, 301);
    EXPECT_EQ(wake->badgeReqNum2, Number(2150));
    EXPECT_EQ(Number(hero(66).n_exp()), Number(kTopLevelExp)) << "a wake changes nothing but the count";

    // A wake count past the last pip lights the last one, and only it.
    hero(66).wakeNum(40);
    // The count was written straight into the record, so the knight is chosen again to make the
    // tab redraw its pips.
    wake->chooseKnightToTrain(66);
    const Object& pips = *wake->wakeImage2;
    for (int i = 0; i < pips.childCount(); ++i) EXPECT_EQ(pips.child(i)->activeSelf(), i == pips.childCount() - 1);
}

// The target has five stars, three fodder knights match it and knight 70 has six, so the lists and
// slots can be told apart by star.
TEST_F(ImproveTest, PromoteTakesCoinsStarAndFodderInOneStep) {
    topKnight(55, 5);
    for (int code : {61, 62, 63}) topKnight(code, 5, 180002);
    topKnight(70, 6);
    hub->showPanel();
    stepSeconds(0.5f);
    hub->tap4BtnTapped();
    stepSeconds(0.5f);

    promote->chooseKnightToTrainBtnTapped();
    // The five are 55, the three fodder knights and 70.
    EXPECT_EQ(picker->itemsCount, 5) << "every knight of five stars or more";
    promote->chooseKnightToTrain(55);
    promote->pageController->addTrainKnightBtnTapped();
    EXPECT_EQ(picker->itemsCount, 3) << "only knights of the same star, and not the target";
    // Fodder arrives here by two routes, through the picker and by a direct call on the panel;
    // both fill the same slots.
    picker->chooseKnight(61);
    promote->addKnightToTrain(62);
    promote->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("C7Knight16")) << "too little fodder is named first, even with no coins";
    clearBoxes();

    promote->addKnightToTrain(63);
    // Three slots are full and knight 70 has the wrong star, so adding it leaves the count at
    // three.
    promote->addKnightToTrain(70);
    EXPECT_EQ(promote->pageController->getAllTraiNum(), 3);
    // Exactly the price at star 5, so a paid promotion leaves zero coins.
    manager().SetCoin(Number(10000000));
    promote->startTrainBtnTapped();
    EXPECT_EQ(hero(55).starNumUpgradeTimes(), 1);
    EXPECT_EQ(manager().GetCoin(), Number(0));
    for (int code : {61, 62, 63}) EXPECT_FALSE(manager().GetHeroOwnedByHashcode(code)) << code;
    // Enough for the next promotion at 20000000 as well, so the coins would drop if the repeated
    // tap got through.
    manager().SetCoin(Number(50000000));
    interruptWith([&] { promote->startTrainBtnTapped(); });
    EXPECT_EQ(hero(55).starNumUpgradeTimes(), 1);
    EXPECT_EQ(manager().GetCoin(), Number(50000000));

    stepSeconds(2);
    EXPECT_EQ(result->heroStarNum->text(), manager().getStarNumName(5));
    EXPECT_EQ(result->heroStarNum2->text(), manager().getStarNumName(6));
    EXPECT_EQ(result->heroMaxLv2->text(), "80");
    stepSeconds(4);
    // At star 6 below its new top level: two slots, a price of 20 million, and the level refusal.
    EXPECT_EQ(promote->reqPromoteKnightsNum(), 2);
    EXPECT_FALSE(promote->pos3->activeSelf());
    EXPECT_EQ(promote->trainPrice, Number(20000000));
    promote->addKnightToTrain(70);
    // Knights 70 and 71 fill both slots and the remaining 50000000 coins cover the price, which
    // leaves the target's level as the reason to refuse.
    topKnight(71, 6);
    promote->addKnightToTrain(71);
    promote->startTrainBtnTapped();
    EXPECT_EQ(lastBox(), T("C7Knight17"));
}

// Covers the question asked before a seated knight is used up, once cancelled and once confirmed.
TEST_F(ImproveTest, FodderFromTheBattleTeamIsAskedAboutAndOnlyAConfirmPromotes) {
    topKnight(55, 5);
    topKnight(61, 5);
    topKnight(62, 5);
    // State 1 marks the knight as being in the battle team; the other two fodder knights are free.
    topKnight(63, 5).state(1);
    hub->showPanel();
    stepSeconds(0.5f);
    hub->tap4BtnTapped();
    stepSeconds(0.5f);
    promote->chooseKnightToTrain(55);
    for (int code : {61, 62, 63}) promote->addKnightToTrain(code);
    manager().SetCoin(Number(10000000));

    promote->startTrainBtnTapped();
    Ref<WMPopoutController> ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->messageText->text(), T("KnightsInBattle"));
    ask->CancelTapped();
    // Time for the cancelled popup to go, since the next lookup takes the first one it finds.
    stepSeconds(0.5f);
    EXPECT_EQ(hero(55).starNumUpgradeTimes(), 0);
    EXPECT_EQ(manager().GetCoin(), Number(10000000));

    promote->startTrainBtnTapped();
    ask = scenes().findFirst<WMPopoutController>();
    ASSERT_TRUE(ask);
    ask->ConfirmTapped();
    // Checked with no step after the confirm, so the promotion is made inside that tap.
    EXPECT_EQ(hero(55).starNumUpgradeTimes(), 1);
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_FALSE(manager().GetHeroOwnedByHashcode(63));
}

// Follows a replacement from the kingdom level gate, through the refusals, to the new knight's
// record.
TEST_F(ImproveTest, ReplaceKeepsWhatWasInvestedAndPaysOnce) {
    player().kingdomLv(5);
    replace->replaceBtnTapped();
    // A stored level of 5 is refused with a text that names 7, and a stored 6 opens the panel: the
    // stored value is one below the level shown.
    EXPECT_EQ(lastBox(), T("C7UpgradeLv", 7));
    EXPECT_FALSE(replace->object().activeSelf());
    clearBoxes();
    player().kingdomLv(6);

    // Star 8 is stored as five base stars and three star-ups. Those, the wakes, the experience and
    // the potion amounts are looked up again on the new knight below.
    GDEHeroData& old = topKnight(88, 8);
    old.wakeNum(2);
    old.n_hpPotionAdd("30");
    old.n_mgDamagePotionAdd("7");
    old.n_defPotionAdd("5");
    old.state(1);
    manager().SetHeroTeam(0, 88);
    replace->replaceBtnTapped();
    stepSeconds(0.5f);

    // Refusals in order: a locked class, the gems, no career, no knight.
    player().AssassinLv(2);
    replace->ReplaceCareerBtnTapped();
    EXPECT_TRUE(replace->careerItems[9]->lockImg->activeSelf()) << "the Assassin is still in its quest";
    EXPECT_FALSE(replace->careerItems[8]->lockImg->activeSelf());
    // A locked class can still be selected; it is the start button that refuses it.
    replace->selectCareer(static_cast<int>(CareerType::Assassin));
    // ChangeGem takes a difference, so this lands on exactly 297, one below the 298 that a chosen
    // career costs.
    manager().ChangeGem(297 - manager().GetGem());
    replace->startReplaceBtnTapped();
    EXPECT_EQ(lastBox(), T("unlockCareer"));
    clearBoxes();
    // Tapping the career mode again drops the Assassin chosen earlier, which is why the later
    // refusal is about having no career.
    replace->ReplaceCareerBtnTapped();
    replace->startReplaceBtnTapped();
    EXPECT_EQ(lastBox(), T("DiamondNotEnough"));
    clearBoxes();
    manager().ChangeGem(1);
    replace->startReplaceBtnTapped();
    EXPECT_EQ(lastBox(), T("Replace7"));
    clearBoxes();
    // The random mode needs no career, so the missing knight is the next thing refused. It costs
    // 98 gems, which takes 298 down to 200 at the end.
    replace->ReplaceRandomBtnTapped();
    replace->startReplaceBtnTapped();
    EXPECT_EQ(lastBox(), T("SelectTrainKnight"));
    clearBoxes();

    replace->chooseKnightToReplaceBtnTapped();
    // A tap is the choice here; no button is offered that would seat the knight in the battle team instead.
    ASSERT_GT(picker->itemsCount, 0);
    EXPECT_FALSE(picker->battleBtn->activeSelf());
    EXPECT_FALSE(picker->confirmBtn->activeSelf());
    picker->chooseKnight(88);
    ASSERT_EQ(replace->traiKnightHashcode, 88);
    // The second start and the close both arrive while the first replacement is still being shown,
    // and neither may pay again or hide the panel.
    replace->startReplaceBtnTapped();
    replace->startReplaceBtnTapped();
    replace->closeBtnTapped();
    EXPECT_EQ(manager().GetGem(), 298 - 98) << "paid once";
    EXPECT_FALSE(manager().GetHeroOwnedByHashcode(88));
    const RecordRef<GDEHeroData> made = manager().GetHeroOwnedByHashcode(replace->newKnightHashcode);
    ASSERT_TRUE(made) << "stored in the step that paid";
    EXPECT_EQ(made->lv(), 5);
    EXPECT_EQ(made->starNumUpgradeTimes(), 3);
    EXPECT_EQ(made->wakeNum(), 2);
    EXPECT_EQ(Number(made->n_exp()), Number(kTopLevelExp));
    EXPECT_EQ(made->n_hpPotionAdd(), "30");
    EXPECT_EQ(made->n_mgDamagePotionAdd(), "7");
    EXPECT_EQ(Number(made->n_defPotionAdd()), Number(0));
    EXPECT_EQ(made->state(), 0) << "the new knight joins no team";
    // The id holds the class in its hundred thousands: 180001 is class 1 with remainder 80001. The
    // draw has to stay within classes 0 to 8, as the Assassin is still locked, and within
    // remainders from 80000 up.
    const int code = made->id() / 100000;
    EXPECT_LE(code, 8);
    EXPECT_GE(made->id() % 100000, 80000);
    EXPECT_TRUE(replace->object().activeSelf()) << "the panel stays while the new knight is shown";
    stepSeconds(2);
    EXPECT_TRUE(replace->newKnightPanel->activeSelf());
}

TEST_F(ImproveTest, TheHeroDetailsStarOpensTheStarUpTabOnItsKnight) {
    addKnight(11, 120001, 2);
    // Search::All also finds panels that are not active, which the roster is until it is shown.
    const Ref<EHKnightManagePanel> roster = scenes().findFirst<EHKnightManagePanel>(Search::All);
    roster->showPanel();
    stepSeconds(0.5f);
    roster->heroDetail->altarBtnTapped();
    stepSeconds(0.5f);
    EXPECT_TRUE(hub->object().activeSelf());
    EXPECT_TRUE(starUp->object().activeSelf());
    EXPECT_EQ(starUp->traiKnightHashcode, 11);
    // Badge 10022 belongs to star 2, so the tab was filled from the knight and not just opened.
    EXPECT_EQ(starUp->badgeId, 10022);
}

// The detail offers the star-up only below five stars, where a star-up can be made.
TEST_F(ImproveTest, TheHeroDetailOffersTheStarUpOnlyBelowFiveStars) {
    addKnight(11, 160001, 4);
    topKnight(55, 5);
    topKnight(66, 7);
    const Ref<EHKnightManagePanel> roster = scenes().findFirst<EHKnightManagePanel>(Search::All);
    roster->showPanel();
    stepSeconds(0.5f);
    BXHeroDetail& detail = *roster->heroDetail;
    // Knight 11 comes round again at the end, so a button hidden for a five-star knight must be
    // shown again for the next one.
    for (const auto& [hashCode, offered] : {std::pair{11, true}, {55, false}, {66, false}, {11, true}}) {
        detail.InitHeroDetailPanel(hashCode);
        ASSERT_TRUE(detail.starUpBtn);
        EXPECT_EQ(detail.starUpBtn->activeSelf(), offered) << hashCode;
    }
}

}  // namespace
}  // namespace tw
