/*
 * Checks the hiring of rare knights, from the bare draw rules up to the tavern panel that sells
 * them. The rule tests draw many times or script the random numbers, and read a knight's career
 * and rarity back out of its id. The panel tests start with the tavern and its rare-hire panel
 * open and a stopped clock. They hold to one rule: payment and knights are stored together at the
 * tap, and the summoning that follows merely shows the result. The last two tests cover the
 * five-star pack, its knight and its button.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/game_manager.h"
#include "data/rules_fixture.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/hire/eh_hire_ten_panel.h"
#include "knights/hire/eh_special_hire.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_select.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/records/knights.h"
#include "state/records/town.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// An id holds the career in its upper part and the rarity as a block within the career. The
// remainder drops the career and the division gives the block, counted from 0, hence the 1 added.
int rarityOf(int id) {
    return id % hire::kIdsPerCareer / hire::kIdsPerRarity + 1;
}

class RareHireRules : public RulesTest {};

TEST_F(RareHireRules, EveryTenHasAFiveStarAndTheFiveStarTenALuckyStarUp) {
    const auto grade = [](int) { return 3; };
    for (int round = 0; round < 40; ++round) {
        const std::vector<hire::DrawnKnight> ten = hire::drawTenKnights({0, 2, 9}, false, grade);
        ASSERT_EQ(ten.size(), 10u);
        int fives = 0;
        for (const hire::DrawnKnight& k : ten) {
            EXPECT_GE(k.rarity, 3);
            EXPECT_EQ(rarityOf(k.id), k.rarity);
            EXPECT_EQ(k.starUps, 0);
            EXPECT_GE(k.exp, Number(596));
            // The comparison counts as 0 or 1, so this adds up the five-star knights of the ten.
            fives += k.rarity == 5;
        }
        EXPECT_GE(fives, 1);
    }
    // The lucky draw comes first: below ten it names the knight with the star-up, from ten on nobody has one.
    struct Case {
        int lucky;
        int starred;
    };
    for (const Case c : {Case{0, 0}, Case{9, 9}, Case{10, -1}, Case{29, -1}}) {
        // Scripts the first whole number drawn. With 0 the first knight has the star-up, with 9
        // the last; 10 and 29 lie past the ten seats, so the expected index is -1, which no seat
        // matches.
        service<Random>().scriptInts({c.lucky});
        const std::vector<hire::DrawnKnight> ten = hire::drawTenKnights({4}, true, grade);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(rarityOf(ten[i].id), 5);
            EXPECT_EQ(ten[i].id / hire::kIdsPerCareer, 4);
            EXPECT_EQ(ten[i].starUps, i == c.starred ? 1 : 0) << c.lucky << " " << i;
        }
    }
}

// Each rare hire's odds, as copies out of a hundred: the daily and ad knight 95/3/1/1 of rarities 2 to 5, the
// 120-gem hire 50/45/5 of rarities 3 to 5, the 200-gem hire rarity 5 alone.
TEST_F(RareHireRules, RareHireOddsAreCopiesOutOfAHundred) {
    struct Case {
        int argument;
        std::array<int, 5> copies;
    };
    // Position k stands for rarity k + 1, and each row adds up to 100. A 0 means that the rarity
    // cannot be drawn at all.
    for (const Case& c : {Case{3, {0, 95, 3, 1, 1}}, Case{4, {0, 0, 50, 45, 5}}, Case{5, {0, 0, 0, 0, 100}}}) {
        const std::array<float, 5> weights = hire::rareRarityWeights(c.argument);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(bagCopies(weights[k]), c.copies[k]) << c.argument << " " << k + 1;
    }
}

// Ten knights at once are one offer: no two share a name, though forty-one names a sex make a repeat likely.
TEST_F(RareHireRules, NoTenNamesTwoKnightsAlike) {
    const auto grade = [](int) { return 3; };
    const auto nameOf = [](int id) { return manager().GetHeroDataByID(id, 0).name; };
    int repeatsWithout = 0;
    for (int round = 0; round < 30; ++round) {
        for (const bool apart : {false, true}) {
            // The empty function turns the name check off, which makes the plain draw a control
            // for the checked one. Even rounds take the all-five-star ten, odd rounds the mixed
            // ten.
            const std::vector<hire::DrawnKnight> ten = hire::drawTenKnights(
                {0, 1, 2}, round % 2 == 0, grade, apart ? nameOf : std::function<std::string(int)>{});
            std::set<std::string> names;
            for (const hire::DrawnKnight& k : ten) names.insert(nameOf(k.id));
            if (apart) {
                EXPECT_EQ(names.size(), ten.size()) << round;
            } else {
                repeatsWithout += names.size() < ten.size();
            }
            // Keeping names apart must not cost a knight its rarity: the id still has to lie in
            // the block of the rarity drawn.
            for (const hire::DrawnKnight& k : ten) EXPECT_EQ(rarityOf(k.id), k.rarity);
        }
    }
    EXPECT_GT(repeatsWithout, 0) << "the plain draw repeats names, so the check can fail";
}

// Opens the tavern with the rare-hire panel on top, the first hire marked as done and room for 40
// knights. The tests work out their free places from that 40.
class RareHireTest : public RulesTest {
protected:
    RareHireTest() {
        Object& root = loadScene(
            "<object name='Panels' anchor='fill'><knights.Tavern/><knights.Team/><knights.HeroesSelect/>"
            "<knights.KnightManage/><town.Decorations/><knights.KnightSelect/></object>");
        tavern = root.find("Panels/TavernPanel")->get<EHHirePanel>();
        // A stopped clock: cool-downs and days are counted from it, not from how long a busy machine takes.
        service<Clock>().set(DateTime(2026, 3, 4, 10, 0, 0));
        player().league()->maxKnightNum(40);
        settings().tut_hire(1);
        settings().RefreshEmployersOnce(0);
        tavern->showPanel();
        stepSeconds(0.5f);
        tavern->showRareKnightHirePanel();
        stepSeconds(0.5f);
        // The result is dropped: the call makes sure that the controller exists before pressBack
        // sends its key.
        EHAndroidBackController::Instance();
    }

    // Press and release each get a frame of their own, so that the game sees the key go down and
    // come up again.
    void pressBack() {
        input().sendKeyDown(Key::Escape);
        step();
        input().sendKeyUp(Key::Escape);
        step();
    }

    /// Whether a box or toast with the key's text shows, then clears them all.
    bool told(const char* key) const {
        bool found = false;
        for (const Ref<WMPopoutController>& box : scenes().findAll<WMPopoutController>()) {
            found = found || box->messageText->text() == BXGameManager::T(key);
            box->object().destroy();
        }
        return found;
    }
    int owned() const { return static_cast<int>(player().heroesOwned().size()); }
    // ChangeGem takes a difference, so the present balance is subtracted first: going from 50 to
    // 800 adds 750, and a lower target gives a negative change.
    void setGems(int gems) { manager().ChangeGem(gems - manager().GetGem()); }
    // Adds to the roster and does not fill it up to a total. The numbers start at 9000 in each
    // call, so a second call on the same roster would repeat them.
    void fillRoster(int knights) {
        for (int i = 0; i < knights; ++i) addKnight(9000 + i);
    }

    Ref<EHHirePanel> tavern;
};

// One way to hire for gems. The member pointer lets one test body run over the whole table;
// knights is both the number granted and the number of free places needed.
struct GemHire {
    const char* name;
    void (EHHirePanel::*tap)();
    int price;
    int knights;
};
const GemHire kGemHires[] = {
    {"rare", &EHHirePanel::getRare345StarKnightBtnTapped, 120, 1},
    {"five-star", &EHHirePanel::getRare5StarKnightBtnTapped, 200, 1},
    {"ten", &EHHirePanel::getTenRare5StarKnightBtnTapped, 800, 10},
    {"ten five-star", &EHHirePanel::getTenAllRare5StarKnightBtnTapped, 1888, 10},
};

TEST_F(RareHireTest, AGemHireRefusesShortGemsOrRoomAndOtherwiseLeavesNoGemOverThePrice) {
    for (const GemHire& hire : kGemHires) {
        SCOPED_TRACE(hire.name);
        player().heroesOwned().clear();
        player().Set_heroesOwned();
        setGems(hire.price - 1);
        ((*tavern).*hire.tap)();
        EXPECT_TRUE(told("DiamondNotEnough"));
        EXPECT_EQ(owned(), 0);
        EXPECT_EQ(manager().GetGem(), hire.price - 1);

        // One place fewer than the hire needs.
        setGems(hire.price);
        // For a ten this makes 31 knights and leaves 9 places, for a single hire 40 knights and no
        // place.
        fillRoster(40 - hire.knights + 1);
        ((*tavern).*hire.tap)();
        EXPECT_TRUE(told("GuildFull"));
        EXPECT_EQ(manager().GetGem(), hire.price);

        // Cutting the roster to 30, or to 39 for a single hire, leaves exactly the places needed.
        // The refused tap took no gems, so the balance is still the price and must now drop to 0.
        player().heroesOwned().resize(40 - hire.knights);
        player().Set_heroesOwned();
        ((*tavern).*hire.tap)();
        EXPECT_EQ(manager().GetGem(), 0);
        EXPECT_EQ(owned(), 40);
        // Two seconds outlast the summoning, after which the guard has to be free again. The views
        // are then closed so that the next hire in the table starts from the same state.
        stepSeconds(2);
        EXPECT_FALSE(tavern->object().get<CommitGuard>()->holding());
        tavern->closeSummonView();
        tavern->hireTenPanel->object().setActive(false);
    }
}

// Whatever is tapped or pressed, and wherever the game stops, the gems and the knights change together: the save after
// each moment of a hire holds both or neither.
TEST_F(RareHireTest, TapsCloseAndQuitDuringAHireNeverSplitThePaymentFromTheKnights) {
    for (const GemHire& hire : kGemHires) {
        SCOPED_TRACE(hire.name);
        // One gem short of two hires: at a price of 120 the player starts with 239 and must stay
        // at 119 through all the taps below.
        setGems(hire.price * 2 - 1);
        // The roster is not cleared between hires, so this runs through 0, 1, 2 and 12. The final
        // 22 knights still fit into the 40 places.
        const int before = owned();
        ((*tavern).*hire.tap)();
        // Eight moments 0.3 seconds apart cover 2.4 seconds of the summoning, and each one tries
        // the hire again and every way of closing.
        for (int moment = 0; moment < 8; ++moment) {
            ((*tavern).*hire.tap)();
            tavern->closeRareKnightHirePanel();
            tavern->closeBtnTapped();
            tavern->closeSummonView();
            if (tavern->hireTenPanel->object().activeSelf()) tavern->hireTenPanel->closeBtnTapped();
            pressBack();
            EXPECT_EQ(manager().GetGem(), hire.price - 1);
            // The checks run on both sides of the reload: this pair sees the records in memory,
            // the next pair what had been saved by then. The hire then goes on with the reloaded
            // records.
            EXPECT_EQ(owned(), before + hire.knights);
            GDEDataManager::Init();  // what a restart would read
            EXPECT_EQ(manager().GetGem(), hire.price - 1) << moment;
            EXPECT_EQ(owned(), before + hire.knights) << moment;
            stepSeconds(0.3f);
        }
        tavern->showPanel();
        tavern->showRareKnightHirePanel();
        stepSeconds(0.5f);
    }
}

TEST_F(RareHireTest, TheTenCardsShowTheTenKnightsAndLightTheFiveStarOnes) {
    setGems(800);
    tavern->getTenRare5StarKnightBtnTapped();
    ASSERT_EQ(tavern->hireTenIds.size(), 10u);
    stepSeconds(1.2f);
    EHHireTenPanel& ten = *tavern->hireTenPanel;
    EXPECT_TRUE(ten.object().activeSelf());
    stepSeconds(1.1f);
    for (int i = 0; i < 10; ++i) {
        // Despite its name, hireTenIds holds hash codes of owned knights, not the ids that encode
        // career and rarity.
        const RecordRef<GDEHeroData> hero = manager().GetHeroOwnedByHashcode(tavern->hireTenIds[i]);
        ASSERT_TRUE(hero);
        EXPECT_EQ(ten.items[i]->itemHashcode, hero->hashCode());
        // lv holds the knight's rarity here, so 5 is a five-star knight and lights its card.
        EXPECT_EQ(ten.lightsAnim[i]->activeSelf(), hero->lv() == 5) << i;
        EXPECT_EQ(Number(hero->n_fightForce()), manager().getHeroWithEquipFightForce(hero->hashCode()));
    }
    // A card opens its knight in full, with no fire button while the cards are open.
    ten.showKnight(2);
    ASSERT_TRUE(ten.knightDetail->object().activeSelf());
    EXPECT_EQ(ten.knightDetail->heroDetail->heroHashcode, tavern->hireTenIds[2]);
    EXPECT_FALSE(ten.knightDetail->heroDetail->fireFromTeamBtn->activeSelf());
    ten.knightDetail->closeBtnTapped();

    // A knight fired from its detail leaves an empty cell when the cells are redrawn.
    const int fired = tavern->hireTenIds[3];
    auto& heroes = player().heroesOwned();
    heroes.erase(std::remove_if(heroes.begin(), heroes.end(), [&](const auto& h) { return h->hashCode() == fired; }),
                 heroes.end());
    player().Set_heroesOwned();
    ten.initKnights();
    // The other cards do not move up: cell 3 goes dark and cell 4 keeps its knight.
    EXPECT_FALSE(ten.items[3]->object().activeSelf());
    EXPECT_TRUE(ten.items[4]->object().activeSelf());
}

TEST_F(RareHireTest, TheAdKnightIsStoredEvenOnAClosedTavernAndStartsTheCoolDown) {
    tavern->closeRareKnightHirePanel();
    tavern->closeBtnTapped();
    stepSeconds(1);
    ASSERT_FALSE(tavern->object().activeSelf());
    player().adsHireTimes(2);
    tavern->AdsRare3StarKnight();
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(player().adsHireTimes(), 3);
    GDEDataManager::Init();
    EXPECT_EQ(owned(), 1);

    tavern->showPanel();
    // The clock stands still, so the full 300 seconds are left however long the steps above took.
    EXPECT_EQ(tavern->remainTAdsHire, 300);
    EXPECT_TRUE(tavern->adsHireCdTimeText->object().activeSelf());
    // A hire 120 seconds ago leaves 300 - 120 = 180 seconds, shown as three minutes.
    player().adsHireCDTime((BXDataManager::getMyCurrTime() - TimeSpan::fromSeconds(120)).stamp());
    tavern->RefreshAdsState();
    EXPECT_EQ(tavern->adsHireCdTimeText->text(), "00:03:00");
    // After the fifth hire there is no wait left to count down, and -1 marks that.
    player().adsHireTimes(5);
    tavern->RefreshAdsState();
    EXPECT_FALSE(tavern->adsHireCdTimeText->object().activeSelf());
    EXPECT_EQ(tavern->remainTAdsHire, -1);
}

TEST_F(RulesTest, ThePacksKnightIsAFiveStarOfAHireableCareerWithoutAStarUp) {
    const std::vector<int> careers = hireCareers();
    for (int round = 0; round < 30; ++round) {
        const hire::DrawnKnight knight = drawFiveStarKnight();
        EXPECT_EQ(knight.rarity, 5);
        EXPECT_EQ(rarityOf(knight.id), 5);
        EXPECT_EQ(knight.starUps, 0);
        // The upper part of an id is a career code, which careerOfCode turns back into the career
        // number that hireCareers lists.
        EXPECT_THAT(careers, ::testing::Contains(hire::careerOfCode(knight.id / hire::kIdsPerCareer)));
    }
}

TEST_F(RulesTest, TheFiveStarPackButtonHidesUntilShownAndGreysOnceBoughtToday) {
    // The button, its image and the offer component share one object, so hiding that object hides
    // the whole offer.
    Object& root = loadScene(
        "<object name='Offer'><image name='BuyImg' sprite='Kit/button-green'>"
        "<EHSpecialHire buyBtn='BuyImg' buyImg='BuyImg' sprites='Kit/button-green, Kit/button-disabled'/>"
        "<Button/></image></object>");
    const Ref<EHSpecialHire> offer = root.find("Offer/BuyImg")->get<EHSpecialHire>();
    step();
    EXPECT_FALSE(offer->object().activeSelf());
    offer->showBtn();
    EXPECT_TRUE(offer->buyBtn->interactable);
    EXPECT_EQ(offer->buyImg->sprite().name(), offer->sprites[0].name());
    // Today's day stamp marks the pack as bought. showBtn then still shows the button but greyed,
    // while refreshState hides it.
    manager().settingData->lastBuyStar5Time(BXDataManager::getMyCurrTime().dayStamp());
    offer->showBtn();
    EXPECT_TRUE(offer->object().activeSelf());
    EXPECT_FALSE(offer->buyBtn->interactable);
    EXPECT_EQ(offer->buyImg->sprite().name(), offer->sprites[1].name());
    offer->refreshState();
    EXPECT_FALSE(offer->object().activeSelf());
}

}  // namespace
}  // namespace tw
