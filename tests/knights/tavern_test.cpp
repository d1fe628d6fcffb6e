/*
 * Checks the tavern where knights are hired for coins, beginning with the rules for ids, odds,
 * prices and portraits that need no scene. The panel tests load a closed tavern, so each can first
 * write the save it needs: coins, tutorial flags, refresh stamp or castle level. Opening the panel
 * fills nine employer slots in the player's data; the cards show them, and the preview holds the
 * candidate that a hire tap pays for. A hire or summoning holds a guard for a moment, which is why
 * the tests let time pass between taps that should both count.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/game_manager.h"
#include "data/career_fields.h"
#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_knight_hire_info.h"
#include "knights/hire/eh_single_hire_item.h"
#include "knights/hire/hire_rules.h"
#include "knights/roster/knight_portraits.h"
#include "platform/clock.h"
#include "state/records/knights.h"
#include "state/records/town.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Id 0 stands for an empty slot, so the one draw that would produce it gives 1. The career part of
// an id is a code that can differ from the career: career 9 has code 23 and career 10 code 24.
// With no career open the draw falls back to career 0.
TEST(HireRules, NoDrawMakesTheEmptyIdAndNoCareerListIsEmpty) {
    EXPECT_EQ(hire::knightId(0, 0), 1);
    EXPECT_EQ(hire::knightId(0, 19999), 19999);
    EXPECT_EQ(hire::knightId(9, 5), 2300005);
    EXPECT_EQ(hire::knightId(10, 0), 2400000);
    EXPECT_EQ(hire::drawableCareers({}), std::vector<int>{0});
    EXPECT_EQ(hire::drawableCareers({3, 5}), (std::vector<int>{3, 5}));
}

// The walk has to wrap inside its block. 2499999 is the last id with career code 24, so a plain
// step of 1 would reach 2500000, another career. The set shows that forty steps give forty
// different ids.
TEST(HireRules, ANeighbourKeepsTheCareerAndTheRarityBlock) {
    for (const int id : {100000, 119999, 140007, 2300005, 2499999}) {
        const int block = id % hire::kIdsPerCareer / hire::kIdsPerRarity;
        std::set<int> seen;
        for (int step = 1; step <= 40; ++step) {
            const int next = hire::neighbourKnightId(id, step);
            EXPECT_EQ(next / hire::kIdsPerCareer, id / hire::kIdsPerCareer) << id << " " << step;
            EXPECT_EQ(next % hire::kIdsPerCareer / hire::kIdsPerRarity, block) << id << " " << step;
            EXPECT_NE(next, id);
            seen.insert(next);
        }
        EXPECT_EQ(seen.size(), 40u) << id;
    }
    EXPECT_EQ(hire::neighbourKnightId(1, 2321), 1) << "the walk passes 0, which is no knight";
}

// The copies are relative weights and need not add up to 100: before the tutorial is done the 5
// copies of rarity 2 are dropped, not handed to rarity 1. Above level 20 rarity 1 passes its share
// to rarity 2, so at castle level 30 the row 80, 15, 5 becomes 0, 95, 5.
TEST(HireRules, SlotOddsFollowTheCastleAndTheOpeningTutorial) {
    struct Case {
        int level, castle;
        bool tutorialDone;
        std::array<int, 5> copies;
    };
    for (const Case& c : {Case{20, 0, true, {95, 5, 0, 0, 0}}, Case{20, 0, false, {95, 0, 0, 0, 0}},
                          Case{21, 2, true, {0, 100, 0, 0, 0}}, Case{5, 30, true, {80, 15, 5, 0, 0}},
                          Case{40, 30, true, {0, 95, 5, 0, 0}}}) {
        const std::array<float, 5> weights = hire::slotRarityWeights(c.level, c.castle, c.tutorialDone);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(bagCopies(weights[k]), c.copies[k]) << c.level << " " << c.castle << " " << k;
    }
}

TEST(HireRules, PricesByLevelAndStar) {
    // This row and the next differ in the last argument alone: raising it from 1 to 5 adds
    // 1,000,000 to the price.
    EXPECT_EQ(hire::buyPriceGold(Number(900), Number(9), Number(9), Number(9), 1, 5, 1), Number(100));
    EXPECT_EQ(hire::buyPriceGold(Number(900), Number(9), Number(9), Number(9), 1, 5, 5), Number(1000100));
    EXPECT_EQ(hire::buyPriceGold(Number(100), Number(0), Number(0), Number(0), 2, 6, 2), Number(200 + 300 + 10000));
    EXPECT_EQ(hire::buyPriceGold(Number(100), Number(0), Number(0), Number(0), 1, 25, 6), Number(100 + 2500));
    EXPECT_EQ(hire::countdownText(600), "00:10:00");
    // Part seconds are cut off, not rounded: 599.5 shows as 9 minutes 59.
    EXPECT_EQ(hire::countdownText(599.5f), "00:09:59");
    EXPECT_EQ(hire::countdownText(36000), "10:00:00");
}

// The model number picks both pictures, and two numbers can share a family of busts: 403 gives
// human04 and 706 gives human03.
TEST(KnightPortraits, BandsGiveTheIconAndTheirNumbersTheBust) {
    EXPECT_EQ(portraitOfModel(403).portrait, "human04");
    EXPECT_EQ(portraitOfModel(706).portrait, "human03");
    EXPECT_EQ(portraitOfModel(805).portrait, "paladin05");
    EXPECT_EQ(portraitOfModel(150).icon, "iconOccupation2");
    EXPECT_EQ(portraitOfModel(150).portrait, "");
    EXPECT_EQ(portraitOfModel(0).icon, "iconOccupation9");
    EXPECT_EQ(portraitOfModel(0).portrait, "");
    EXPECT_EQ(portraitOfModel(506).icon, "");
    EXPECT_EQ(portraitOfModel(806).icon, "");
}

// Loads the tavern's scene but leaves the panel closed, because opening it already reads the save,
// may draw candidates and may add coins. Tests change the save first and call showPanel
// afterwards.
class TavernTest : public RulesTest {
protected:
    TavernTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/></object>");
        tavern = root.find("Panels/TavernPanel")->get<EHHirePanel>();
    }

    Ref<WMPopoutController> toast() const { return scenes().findFirst<WMPopoutController>(); }
    // Leaves the pop-up on screen, so a later call may read the same message again. The test for
    // an empty Ref comes first because the text cannot be read without a pop-up.
    std::string toastText() const { return toast() ? toast()->messageText->text() : ""; }
    int owned() const { return static_cast<int>(player().heroesOwned().size()); }

    Ref<EHHirePanel> tavern;
};

TEST_F(TavernTest, TheFirstOpeningTopsUpTheCoinsDrawsNineAndPreviewsTheFirst) {
    manager().SetCoin(Number(400));
    tavern->showPanel();
    step();
    EXPECT_EQ(manager().GetCoin(), Number(1000));
    for (int i = 0; i < hire::kEmployerSlots; ++i) {
        const RecordRef<GDEEmployerData> slot = manager().getEmployer(i);
        // An id of 0 would mean that the slot was never drawn.
        EXPECT_NE(slot->employerId(), 0);
        EXPECT_EQ(slot->employerLv(), 1) << "no rarer knight before the opening tutorial";
        EXPECT_FALSE(slot->isHired());
    }
    EXPECT_TRUE(tavern->employerDetailPanel->activeSelf());
    // The preview and currentEmployerIndex have to name the same slot, since a hire marks the slot
    // at the index and grants the knight of the preview.
    EXPECT_EQ(tavern->heroInfo->currentSelectHeroId, manager().getEmployer(0)->employerId());
    EXPECT_EQ(BXGameManager::Instance().currentEmployerIndex, 0);
}

// Forty-one names a sex and nine seats make a shared name likely in a plain draw; no offer ever shows one twice.
TEST_F(TavernTest, NoOfferNamesTwoKnightsAlike) {
    tavern->showPanel();
    step();
    for (int offer = 0; offer < 60; ++offer) {
        // Redraws the nine slots directly, without the price or the wait of the refresh buttons.
        tavern->refreshEmployers();
        std::set<std::string> names;
        for (int i = 0; i < hire::kEmployerSlots; ++i) {
            const std::string name = manager().GetHeroDataByID(manager().getEmployer(i)->employerId(), 0).name;
            // insert reports false for a name already in the set, which is a repeat within this
            // offer. The set starts empty for each offer, so a name may return in a later one.
            EXPECT_TRUE(names.insert(name).second) << "offer " << offer << " repeats " << name;
        }
    }
}

TEST_F(TavernTest, ASaveAfterTheFirstHireWithSlotsNeverDrawnFillsTheTavernOnceWithoutAGiftOrARefresh) {
    settings().tut_hire(1);
    settings().RefreshEmployersOnce(0);
    // 120 seconds is well inside the ten-minute wait, so no free refresh is due. Filling the empty
    // slots must therefore leave this stamp as it is.
    const std::string stamp = (BXDataManager::getMyCurrTime() - TimeSpan::fromSeconds(120)).stamp();
    settings().employersRefreshTime(stamp);
    manager().SetCoin(Number(400));
    tavern->showPanel();
    step();
    for (int i = 0; i < hire::kEmployerSlots; ++i) EXPECT_NE(manager().getEmployer(i)->employerId(), 0) << i;
    EXPECT_TRUE(tavern->employerDetailPanel->activeSelf());
    // The coin gift belongs to the time before the first hire, so 400 stays 400 here.
    EXPECT_EQ(manager().GetCoin(), Number(400));
    EXPECT_EQ(settings().employersRefreshTime(), stamp);

    // Drawn once, the slots stay as they are at the next opening.
    const int first = manager().getEmployer(0)->employerId();
    tavern->closeBtnTapped();
    stepSeconds(1);
    tavern->showPanel();
    EXPECT_EQ(manager().getEmployer(0)->employerId(), first);
}

TEST_F(TavernTest, AHirePaysOnceGrantsOnceAndMovesToTheNextCandidate) {
    tavern->showPanel();
    stepSeconds(0.5f);
    EHHeroInfo& info = *tavern->heroInfo;
    // Price and id are read before the tap, because the preview moves on to the next candidate
    // afterwards and replaces both.
    const Number price = info.buyprice_gold;
    const int id = info.currentSelectHeroId;
    info.hireBtnTapped();
    // The guard of the first tap is still holding, so this second tap must neither pay nor hire.
    // Three taps in all give two knights.
    info.hireBtnTapped();
    EXPECT_TRUE(tavern->object().get<CommitGuard>()->holding());
    stepSeconds(1);
    info.hireBtnTapped();  // the next candidate, once the first has shown
    stepSeconds(1);

    ASSERT_EQ(owned(), 2);
    EXPECT_EQ(player().heroesOwned()[0]->id(), id);
    EXPECT_EQ(player().heroesOwned()[0]->wakeNum(), 0);
    EXPECT_NE(player().heroesOwned()[0]->hashCode(), player().heroesOwned()[1]->hashCode());
    EXPECT_TRUE(manager().getEmployer(0)->isHired());
    EXPECT_TRUE(manager().getEmployer(1)->isHired());
    EXPECT_FALSE(manager().getEmployer(2)->isHired());
    EXPECT_EQ(settings().tut_hire(), 1);
    EXPECT_EQ(BXGameManager::Instance().currentEmployerIndex, 2);
    // The price of the second knight is not kept, so this sets just an upper bound: at least the
    // price of the first has been paid.
    EXPECT_LT(manager().GetCoin(), Number(1000) - price + Number(1));
}

TEST_F(TavernTest, RefusalsSayWhyAndChangeNothing) {
    tavern->showPanel();
    stepSeconds(0.5f);
    EHHeroInfo& info = *tavern->heroInfo;

    // The roster is full.
    player().league()->maxKnightNum(1);
    // One knight fills the single place, so the refusal comes from the roster and not from the
    // coins.
    addKnight(77);
    info.hireBtnTapped();
    EXPECT_THAT(toastText(), testing::StartsWith(BXGameManager::T("GuildFull")));
    EXPECT_EQ(owned(), 1);
    EXPECT_FALSE(manager().getEmployer(0)->isHired());
    EXPECT_EQ(manager().GetCoin(), Number(1000));

    // Too few coins once the first hire is done.
    player().league()->maxKnightNum(3);
    settings().tut_hire(1);
    manager().SetCoin(Number(0));
    info.hireBtnTapped();
    stepSeconds(1);
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(manager().GetCoin(), Number(0));
    EXPECT_FALSE(manager().getEmployer(0)->isHired());

    // Two gems buy a refresh; one does not.
    const int before = manager().getEmployer(0)->employerId();
    // Takes away the whole balance and adds 1, which leaves exactly one gem whatever the save
    // started with.
    manager().ChangeGem(-manager().GetGem() + 1);
    tavern->refreshByGemBtnTapped();
    EXPECT_EQ(manager().GetGem(), 1);
    EXPECT_EQ(manager().getEmployer(0)->employerId(), before);
}

// The castle's level raises the odds of a rarer candidate: a level-20-or-lower candidate is rarity 1 or 2 (95 : 5)
// below castle level 3, and rarity 3 in 5 of 100 at castle level 30.
TEST_F(TavernTest, TheCastleLevelRaisesTheOddsOfARarerCandidate) {
    GDELeagueData& league = *player().league();
    // Closes every career first, so that the Soldier opened on the next line is the one career
    // left to draw.
    for (const auto field : kCareerUnlockFields) (league.*field)(0);
    league.unlockLvSoldier(1);  // exp 0 .. 99: every candidate is far below level 21
    // With the opening tutorial unfinished no candidate above rarity 1 would appear, and the
    // counts below would show nothing about the castle.
    settings().tut_start_game(1);
    tavern->showPanel();
    step();
    // Counts candidates by rarity over 40 refreshes of 9 slots, 360 in all. The array has six
    // places so that rarities 1 to 5 index it directly, and at() throws on a value outside it.
    const auto rarities = [this] {
        std::array<int, 6> seen{};
        for (int round = 0; round < 40; ++round) {
            // Hands over the price just before each refresh, so no round is refused for lack of
            // gems and counts the same slots twice.
            manager().ChangeGem(hire::kGemRefreshPrice);
            tavern->refreshByGemBtnTapped();
            for (int i = 0; i < hire::kEmployerSlots; ++i) {
                const RecordRef<GDEEmployerData> slot = manager().getEmployer(i);
                EXPECT_EQ(slot->employerId() / hire::kIdsPerCareer, 0) << "the Soldier alone is open";
                ++seen.at(static_cast<std::size_t>(slot->employerLv()));
            }
        }
        return seen;
    };
    ASSERT_EQ(manager().getMainCastleLevel(), 1);
    const std::array<int, 6> low = rarities();
    EXPECT_EQ(low[3], 0);
    EXPECT_GT(low[1], low[2]);

    // A value this large takes the castle from level 1 to level 30, as the next line confirms.
    player().decorations()->MainCastleExp(1 << 30);
    ASSERT_EQ(manager().getMainCastleLevel(), 30);
    const std::array<int, 6> high = rarities();
    // If the draws are independent, 0.95 to the power of 360 is about one in a hundred million, so
    // a chance failure is hardly to be expected.
    EXPECT_GT(high[3], 0) << "360 candidates at 5 in 100 give a rarity 3 all but surely";
    EXPECT_EQ(high[4] + high[5], 0);
}

TEST_F(TavernTest, AClearedPreviewOrAHiredSlotIsNeverPaidFor) {
    tavern->showPanel();
    stepSeconds(0.5f);
    EHHeroInfo& info = *tavern->heroInfo;
    info.initDataEmpty();
    info.hireBtnTapped();
    EXPECT_EQ(owned(), 0);
    manager().setEmployerHired(0);
    // Puts the candidate back into the cleared preview, so that the hired mark on the slot is the
    // one thing left to refuse the tap.
    info.currentSelectHeroId = manager().getEmployer(0)->employerId();
    info.hireBtnTapped();
    EXPECT_EQ(owned(), 0);
    EXPECT_EQ(manager().GetCoin(), Number(1000));
}

// A card shows its candidate's fight force, the one that its preview shows, in place of a price; a hired card keeps
// its knight, marked and untappable.
TEST_F(TavernTest, SlotCardsShowTheCandidatesPowerAndLevel) {
    tavern->showPanel();
    stepSeconds(0.5f);
    EHSingleHireItem& first = *tavern->hireItems[0];
    ASSERT_EQ(tavern->heroInfo->currentSelectHeroId, first.employerID);
    EXPECT_EQ(first.fightForceText->text(), tavern->heroInfo->fightForce->text());
    // Guards against the price appearing in the place of the fight force.
    EXPECT_NE(first.fightForceText->text(), tavern->heroInfo->buyprice_gold.ToString());
    for (const Ref<EHSingleHireItem>& card : tavern->hireItems)
        EXPECT_TRUE(card->fightForceText->object().activeInHierarchy());
    // The level is written as every other screen of the language writes it.
    for (const auto& [language, form] : {std::pair{"English", "Lv."}, std::pair{"Chinese (Traditional)", "等級"}}) {
        service<Localization>().setLanguage(language);
        for (const Ref<EHSingleHireItem>& card : tavern->hireItems) {
            // The text is written when the card is updated, so each card has to be updated after
            // the change of language before it is read.
            card->updateEmployer();
            EXPECT_EQ(card->employerLvText->text(), form + std::to_string(manager().getLevelByExp(card->employerExp)))
                << language;
        }
    }
    // The language belongs to a shared service, so it is set back before the remaining checks.
    service<Localization>().setLanguage("English");
    manager().setEmployerHired(0);
    first.updateEmployer();
    EXPECT_TRUE(first.HiredGo->activeSelf());
    EXPECT_FALSE(first.object().get<Button>()->interactable);
    EXPECT_EQ(first.fightForceText->text(), tavern->heroInfo->fightForce->text());
}

TEST_F(TavernTest, ClosingAnAnimatedPreviewTakesItOffTheBackKeysStack) {
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    // The controller is shared, so panels put on the stack earlier have to go before the exact
    // comparison below.
    back.clearStack();
    const Ref<Object> preview = Ref<Object>(&tavern->rareHeroInfoPanel->object());
    UIEffectManager::Instance().showAnimFadeIn(preview);
    stepSeconds(0.5f);
    ASSERT_EQ(back.popStacks, std::vector<Ref<Object>>{preview});
    // Closing has to take the preview off the stack as well as hide it; otherwise the back key
    // would next act on a panel that is no longer showing.
    tavern->rareHeroInfoPanel->closeBtnTapped();
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_TRUE(back.popStacks.empty());
}

TEST_F(TavernTest, TheFreeRefreshComesTenMinutesAfterTheLastAndRestartsTheWait) {
    // A stopped clock: on a slow machine a running one may pass a whole second between the stamp and the check.
    service<Clock>().set(localNow());
    settings().tut_hire(1);  // until the first hire every opening draws afresh
    settings().RefreshEmployersOnce(0);
    // Gives the stamp of a moment that many seconds before now, in the form the save uses for the
    // last refresh.
    const auto stampAgo = [](double seconds) {
        return (BXDataManager::getMyCurrTime() - TimeSpan::fromSeconds(seconds)).stamp();
    };
    // 599 of the 600 seconds have passed, so one second is left and the free button stays hidden.
    settings().employersRefreshTime(stampAgo(599));
    tavern->showPanel();
    EXPECT_EQ(tavern->cdTimeText->text(), "00:00:01");
    EXPECT_FALSE(tavern->freeRefreshBtn->activeSelf());
    stepSeconds(0.5f);
    tavern->closeBtnTapped();
    stepSeconds(1);
    ASSERT_FALSE(tavern->object().activeSelf());

    // Exactly 600 seconds is already enough; the wait does not have to be exceeded.
    settings().employersRefreshTime(stampAgo(600));
    tavern->showPanel();
    EXPECT_TRUE(tavern->freeRefreshBtn->activeSelf());
    tavern->freeRefreshKnightsBtnTapped();
    EXPECT_FALSE(tavern->freeRefreshBtn->activeSelf());
    EXPECT_EQ(tavern->cdTimeText->text(), "00:10:00");
    // The refresh restarts the wait from the present moment, and the stopped clock lets the two
    // stamps be compared for equality.
    EXPECT_EQ(settings().employersRefreshTime(), stampAgo(0));
    EXPECT_NE(manager().getEmployer(0)->employerId(), 0);
}

TEST_F(TavernTest, TheDailyKnightIsPaidAndGrantedOnceWhateverIsTappedDuringTheSummoning) {
    tavern->showPanel();
    stepSeconds(0.5f);
    tavern->showRareKnightHirePanel();
    stepSeconds(0.5f);

    // One coin short of the price of 10,000.
    manager().SetCoin(Number(9999));
    tavern->getRare3StarKnightBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("CoinsNotEnough"));
    EXPECT_EQ(owned(), 0);

    // Enough for two hires, so a lack of coins cannot be what stops the second tap. The 15,000
    // left below show that one price was paid.
    manager().SetCoin(Number(25000));
    tavern->getRare3StarKnightBtnTapped();
    EXPECT_EQ(owned(), 1) << "granted at the tap";
    tavern->getRare3StarKnightBtnTapped();
    // Both closes come during the summoning and must be ignored, so the tavern and the summoning
    // view are still open half a second later.
    tavern->closeRareKnightHirePanel();
    tavern->closeBtnTapped();
    stepSeconds(0.5f);
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(manager().GetCoin(), Number(15000));
    EXPECT_TRUE(tavern->getKnightPanel->activeSelf());
    EXPECT_TRUE(tavern->object().activeSelf());

    // The knight has been owned since the tap; after 1.5 seconds in all the preview opens and must
    // show that same knight.
    stepSeconds(1);
    EXPECT_TRUE(tavern->rareHeroInfoPanel->object().activeSelf());
    EXPECT_EQ(player().heroesOwned()[0]->id(), tavern->rareHeroInfoPanel->currentSelectHeroId);
    EXPECT_GE(player().heroesOwned()[0]->lv(), 2);
    // The summoning is over by now, so this refusal comes from the daily limit and not from the
    // guard.
    tavern->getRare3StarKnightBtnTapped();
    EXPECT_EQ(toastText(), BXGameManager::T("DAILY_HIRE_DONE"));
    EXPECT_EQ(owned(), 1);
}

TEST_F(TavernTest, TheCareersTextListsTheOpenCareersInBlue) {
    const std::string text = tavern->getUnlockedCareerText();
    EXPECT_THAT(text, testing::HasSubstr("<color=#3485FFFF>" + manager().getCareerStr(0) + "</color> "));
    EXPECT_THAT(text, testing::EndsWith("  \n" + BXGameManager::T("rareHireHint")));
}

TEST_F(TavernTest, TheHireInfoNamesWhatIsClosedAndWhatRaisesTheStars) {
    const Ref<EHKnightHireInfo> info = tavern->knightInfoPanel;
    GDELeagueData& league = *player().league();
    // At 5 in every field no career is closed and none can have its stars raised, so both texts
    // fall back to the none message.
    for (const auto field : kCareerUnlockFields) (league.*field)(5);
    EXPECT_EQ(info->getNewCareerUnlockText(), BXGameManager::T("hireInfoNone"));
    EXPECT_EQ(info->getLockedCareerText(), BXGameManager::T("hireInfoNone"));

    // Closes all careers and opens the Soldier at 2, so one text has a career that can still be
    // raised and the other has closed careers to name.
    for (const auto field : kCareerUnlockFields) (league.*field)(0);
    league.unlockLvSoldier(2);
    const std::string raise = info->getLockedCareerText();
    EXPECT_THAT(raise, testing::StartsWith(BXGameManager::T("LV.") + "10-15—<color=#5dc8e3>" +
                                           manager().getCareerStr(0) + "</color>-"));
    EXPECT_THAT(info->getNewCareerUnlockText(), testing::HasSubstr(manager().getCareerStr(1) + "</color>:"));
    EXPECT_EQ(EHKnightHireInfo::getTextColor("purple", "x"), "");

    // Of the three conditions just the first has a number as its level, and it alone appears in
    // the text.
    TableRow row{{"城墙", "3"}, {"花园", ""}, {"剧院", "x"}};
    EXPECT_EQ(EHKnightHireInfo::getUnlockConditionText(row),
              BXGameManager::T("Walls") + " <color=#F0B25D>Lv.3</color> ");
    // Chinese writes a level as its other screens do, and the range before the career as one phrase.
    service<Localization>().setLanguage("Chinese (Simplified)");
    EXPECT_EQ(EHKnightHireInfo::getUnlockConditionText(row),
              BXGameManager::T("Walls") + " <color=#F0B25D>等级3</color> ");
    const std::string chinese = info->getLockedCareerText();
    EXPECT_THAT(chinese, testing::StartsWith("等级10-15的<color=#5dc8e3>" + manager().getCareerStr(0) + "</color>："));
    EXPECT_THAT(chinese, testing::Not(testing::HasSubstr("Lv")));
    service<Localization>().setLanguage("English");

    // The wall now has the level 3 that the row asks for, and a condition that is met drops out of
    // the text.
    player().decorations()->WallLv(3);
    EXPECT_EQ(EHKnightHireInfo::getUnlockConditionText(row), "");
}

}  // namespace
}  // namespace tw
