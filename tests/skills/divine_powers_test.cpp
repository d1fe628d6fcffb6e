/*
 * Checks the powers offered after a won wave, from the counting rule and the text table up to the
 * offer layer in a real battle. The battle tests share one path: SetUp opens the battle and resets
 * the save's offer records, winTheWave fells the enemies and waits for the layer, and the test
 * then closes the layer and counts the levels the run moves on. The manager's held list and the
 * game's pause flag show what the layer did. Tests with several cases call SetUp again for each,
 * because the framework runs it just once per test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/divine/ability_layer.h"
#include "engine/input/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "shop/eh_purchase_panel.h"
#include "skills/divine/ability_data.h"
#include "skills/divine/ability_effects.h"
#include "state/records/player.h"
#include "support/skill_battle_test.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {
namespace {

// The battle opens at this level, and the tests count the levels moved from it.
constexpr int kOfferLevel = 5;
constexpr int kKingdomLv = 4;

using DivinePowerRules = EngineTest;

TEST(DivinePowerRule, HowManyPowersMayBeHeld) {
    // The shown level is kingdomLv + 1, and each shown level from startLevel on adds one power:
    // level 4 is shown as 5, and 5 - 3 + 1 = 3. At the top the rule changes: 9 is shown as 10,
    // which would give 8 but gives the full 10.
    struct Case {
        int kingdomLv, startLevel, most, held;
    };
    for (const Case& c : std::vector<Case>{{0, 3, 10, 0},
                                           {1, 3, 10, 0},
                                           {2, 3, 10, 1},
                                           {4, 3, 10, 3},
                                           {8, 3, 10, 7},
                                           // Once the shown level reaches the most, it jumps there.
                                           {9, 3, 10, 10},
                                           {30, 3, 10, 10},
                                           {0, 1, 4, 1},
                                           {2, 1, 4, 3},
                                           {3, 1, 4, 4}}) {
        EXPECT_EQ(AbilityData::abilityNumAt(c.kingdomLv, c.startLevel, c.most), c.held)
            << "kingdom level " << c.kingdomLv << ", from " << c.startLevel << ", at most " << c.most;
    }
}

TEST_F(DivinePowerRules, TheDrawStopsAtTheListsThereAreAndGivesCopiesThatShareTheEffect) {
    const auto data = AbilityData::FromText(R"({"abilityItems": [
        [{"Id": "a", "Weight": 5, "Effect": "DamageEffect", "EffectValues": [10]}],
        [{"Id": "b", "Weight": 5, "Effect": "GemGetEffect", "EffectValues": [3]},
         {"Id": "c", "Weight": 0, "Effect": "ReviveEffect", "EffectValues": [1]}]]})");
    ASSERT_EQ(data->abilityItems.size(), 2U);
    // Fourteen unlocked lists of a table with two: no read past the end, and a weight of 0 is never drawn.
    const AbilityItems offer = data->GetAbilityData(3, 14);
    // Three powers are asked for, yet only "a" and "b" can be drawn, so the offer is shorter than
    // the request. Callers must go by its size.
    ASSERT_EQ(offer.size(), 2U);
    // The pool of candidates still holds all three; the weight of 0 keeps "c" out at the draw, not
    // when the pool is filled.
    EXPECT_EQ(data->_abilityItemDates.size(), 3U);
    for (const auto& power : offer) EXPECT_NE(power->analyticsId, "c");
    // The second argument limits how many lists are open: the first list alone holds one power,
    // and with none open the offer is empty.
    EXPECT_EQ(data->GetAbilityData(3, 1).size(), 1U);
    EXPECT_TRUE(data->GetAbilityData(3, 0).empty());

    const auto& original = data->abilityItems[0][0];
    const auto copy = original->Clone();
    EXPECT_EQ(copy->Effect, original->Effect);
    // Cloning has a side effect on the original: both share one effect, and its plain pointer now
    // leads to the copy. The effect does not own that copy, so whoever made it must keep it alive
    // while the effect is used.
    EXPECT_EQ(copy->Effect->AbilityItemData, copy.get()) << "the effect reads the newest copy";
    EXPECT_EQ(copy->Name, original->Name) << "texts are shared, not copied";
}

TEST_F(DivinePowerRules, TextsShowTheValueInColourDoubledOnlyWhereAPowerCanBe) {
    const auto data = AbilityData::FromText(R"({"abilityItems": [[
        {"Id": "fury", "Effect": "DamageEffect", "EffectValues": [10],
         "ShortDescription": {"English": "Damage +{0}%"}, "Description": {"English": "All damage +{0}%."}},
        {"Id": "gems", "Effect": "GemGetEffect", "EffectValues": [5], "ShortDescription": {"English": "Gems +{0}"}},
        {"Id": "turns", "Effect": "AttackRateEffect", "EffectValues": [20],
         "ShortDescription": {"English": "{0} turns"}},
        {"Id": "rise", "Effect": "ReviveEffect", "EffectValues": [1], "ShortDescription": {"English": "All rise {0}"},
         "Description": {"English": "Rise {0}"}}]]})");
    const AbilityItems& powers = data->abilityItems[0];
    // The expected texts are built with the same helper as the real ones, so the colour itself is
    // pinned just once, on the next line.
    const std::string ten = AbilityEffectBase::NumColor("10");
    EXPECT_EQ(ten, "<color=#ffcd1e>10</color>");
    EXPECT_EQ(powers[0]->GetShortDescription(false), "Damage +" + ten + "%");
    EXPECT_EQ(powers[0]->GetShortDescription(true), "Damage +" + AbilityEffectBase::NumColor("20") + "%");
    EXPECT_EQ(powers[0]->GetDescription(), "All damage +" + ten + "%.");
    // Asked for the doubled text, the gems still read 5 and the turns below still read 20: whether
    // a value doubles depends on the kind of effect, not on the flag alone.
    EXPECT_EQ(powers[1]->GetShortDescription(true), "Gems +" + AbilityEffectBase::NumColor("5"));
    EXPECT_EQ(powers[2]->GetShortDescription(true), AbilityEffectBase::NumColor("20") + " turns");
    // This effect fills in no value, so the placeholder stays in the text as it was written.
    EXPECT_EQ(powers[3]->GetShortDescription(true), "All rise {0}");
    EXPECT_EQ(powers[3]->GetDescription(), "Rise {0}");
    EXPECT_EQ(powers[0]->GetName(), "") << "a missing text is empty";
}

/// A real battle at a level where an offer is due: the first offer of a save, which is certain.
class DivinePowers : public SkillBattleTest {
protected:
    Ref<BXBattleManager> manager;
    Ref<EhTowerAbilityLayer> layer;

    void SetUp() override {
        SkillBattleTest::SetUp();
        manager = openBattle({81201, 181201, 281201}, kOfferLevel);
        ASSERT_TRUE(manager);
        GDEPlayerData& player = *BXDataManager::Instance().playerData;
        // These records are set before the wave is won, because the offer depends on them. A false
        // flag and 0 unlocked lists stand for a save that has had no offer yet; the first showing
        // changes both, as the test of the ways out checks.
        player.kingdomLv(kKingdomLv);
        player.IsFirstOldGod(false);
        player.oldGodUnlock(0);
        ASSERT_TRUE(awaitKnightTurn(*manager));
    }

    /// Fells the wave and steps until the offer shows.
    bool winTheWave() {
        // The loop walks a copy, since a felled enemy can leave the remaining list while the loop
        // is still running. The damage is far above any HP used here.
        for (const Ref<BXBattleUnit>& enemy : std::vector(manager->remainingEnermyUnits))
            enemy->_hpController->getDamaged(Number(100000000), false, {}, false);
        for (int frame = 0; frame < 60 * 10; ++frame) {
            // Looked up before each step, so a layer that already shows costs no frame. After 600
            // frames without one the answer is false.
            layer = EhTowerAbilityLayer::showing();
            if (layer) return true;
            step();
        }
        return false;
    }

    // Gives a copy of the power with this id, or null for an unknown id. The copy still shares its
    // effect with the table, so the effect reads whichever copy was made last.
    static std::shared_ptr<AbilityItemData> shippedPower(const std::string& id) {
        for (const AbilityItems& list : BXDataManager::Instance().AbilityData->abilityItems)
            for (const auto& power : list)
                if (power->analyticsId == id) return power->Clone();
        return nullptr;
    }

    /// Steps with the device clock, which the countdown counts by, keeping pace.
    void stepClockSeconds(float seconds) {
        Clock& clock = service<Clock>();
        clock.set(clock.now());
        // Rounded to whole frames, so that a small float error in the division does not drop one.
        // The clock moves before the step, which lets the frame see the new time.
        for (int frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) {
            clock.advanceSeconds(kFrameSeconds);
            step();
        }
    }

    /// The back key, pressed and released, after the pause it allows between presses.
    void pressBack() {
        stepSeconds(0.5f);
        input().sendKeyDown(Key::Escape);
        // The key stays down for one whole frame before it is released, so that the step sees the
        // press.
        step();
        input().sendKeyUp(Key::Escape);
        step();
    }

    /// Steps a few seconds; answers how many levels the run moved on meanwhile.
    int levelsMovedAfterClosing(int from) {
        // Three seconds leave room for a second, wrong advance to show: 0 means the run still
        // waits, 1 that it went on once, and 2 that it was resumed twice.
        stepSeconds(3);
        return BXGameManager::Instance().currentLevel - from;
    }
};

TEST_F(DivinePowers, AWonWaveOffersThreePowersAndEveryWayOutResumesTheRunOnce) {
    struct Way {
        std::string name;
        std::function<void(EhTowerAbilityLayer&)> close;
        bool takesAPower;
    };
    const std::vector<Way> ways = {
        {"give up", [](EhTowerAbilityLayer& l) { l.GiveUpAbility(); }, false},
        {"take one", [](EhTowerAbilityLayer& l) { l.AbilityItem[1]->GetAbilityButton(); }, true},
        {"double for gems",
         [](EhTowerAbilityLayer& l) {
             // The double panel works on the selected power, so the selection must be made before
             // the panel is opened; here it is set by hand in place of a tap.
             l.SelectID = 0;
             l.InitDoublePanel();
             l.GemDouble();
         },
         true},
        {"close the double offer",
         [](EhTowerAbilityLayer& l) {
             l.SelectID = 2;
             l.InitDoublePanel();
             // Turning down the double does not turn down the power: it is still taken, so this
             // way expects one held power.
             l.CloseDoublePanel();
         },
         true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SetUp();
        // Set after SetUp, so that each case starts with the same gems to pay for a double,
        // whatever the case before it spent.
        BXDataManager::Instance().playerData->gem(100);
        // The unlock panel was never opened: the layer itself opens the first lists.
        ASSERT_TRUE(winTheWave()) << "no offer after the won wave";
        BXGameManager& game = BXGameManager::Instance();
        EXPECT_TRUE(game.isGamePaused);
        EXPECT_EQ(game.currentLevel, kOfferLevel) << "the next wave waits for the offer";
        EXPECT_EQ(BXDataManager::Instance().playerData->oldGodUnlock(), EhTowerAbilityLayer::kFirstUnlocked);
        EXPECT_TRUE(BXDataManager::Instance().playerData->IsFirstOldGod());
        ASSERT_EQ(layer->AbilityDatas.size(), 3U);
        for (const Ref<AbilityItem>& button : layer->AbilityItem) EXPECT_TRUE(button->object().activeSelf());
        EXPECT_EQ(layer->HasAbilityLabel->text(), "Powers held: 0/3");

        way.close(*layer);
        // Taps during the closing toast, and a second close, change nothing more.
        for (const Ref<AbilityItem>& button : layer->AbilityItem) button->GetAbilityButton();
        // A late double must neither add a second power nor resume the run again; the checks of
        // the held list and of the levels below would show either.
        layer->GemDouble();
        stepSeconds(0.5f);
        layer->ClosePanel();
        EXPECT_FALSE(layer->object().activeSelf());
        EXPECT_FALSE(game.isGamePaused);
        // At most one power, despite the taps on all three buttons after the close; giving up
        // leaves the list empty even though those taps followed it.
        EXPECT_EQ(manager->heroAbilities.size(), way.takesAPower ? 1U : 0U);
        EXPECT_EQ(levelsMovedAfterClosing(kOfferLevel), 1) << "the run went on once";
        EXPECT_FALSE(game.isGamePaused);
    }
}

TEST_F(DivinePowers, TheCountdownOfAutoBattleClosesALaterOfferWithNothingTaken) {
    ASSERT_TRUE(winTheWave());
    // The first offer is closed by hand and given a second to finish, so that the countdown is
    // tested on a later showing.
    layer->GiveUpAbility();
    stepSeconds(1);
    // A later offer in auto battle: no rules box, and the countdown runs.
    BXDataManager::Instance().settingData->isAutoBattle(true);
    // Activating the layer's object is enough to start a new showing, so no second wave has to be
    // won.
    layer->object().setActive(true);
    EXPECT_EQ(layer->GiveUpButtonTextWait->text(), "Give up (15s)");
    EXPECT_TRUE(layer->GiveUpButtonTextWait->object().activeSelf());
    EXPECT_FALSE(layer->GiveUpButtonTextSkip->object().activeSelf());
    stepClockSeconds(5.5f);
    // The text rounds up: 15 - 5.5 = 9.5 seconds are left and it reads 10. The half second also
    // keeps the reading away from the moment when the number changes.
    EXPECT_EQ(layer->GiveUpButtonTextWait->text(), "Give up (10s)");
    // This makes 15.5 seconds in all, just past the 15 of the countdown.
    stepClockSeconds(10);
    EXPECT_FALSE(layer->object().activeSelf());
    EXPECT_TRUE(manager->heroAbilities.empty());
    EXPECT_FALSE(layer->IsLongWait);
}

TEST_F(DivinePowers, AnOfferClosingUnderAnotherOverlayLeavesTheNextWaveToItsClosing) {
    /// An overlay that pauses the run, opened and closed as the player would.
    struct Overlay {
        std::string name;
        std::function<void()> open;
        std::function<void()> close;
    };
    // Looked up at each call and not stored, because every case opens a new battle and may bring a
    // new top bar with it.
    const auto topBar = [] { return scenes().findFirst<WMPlayerInfoController>(); };
    const std::vector<Overlay> overlays = {
        {"the back key's box",
         [this] {
             pressBack();
             EXPECT_TRUE(WMPopoutController::shared().isShowingPopout) << "no box";
         },
         [this] { pressBack(); }},
        {"the settings", [&] { topBar()->settingBtnTapped(); }, [&] { topBar()->settingPanelGP->closeBtnTapped(); }},
        {"the store", [&] { topBar()->StoreBtnTapped(); },
         [&] { topBar()->inPurchaseStorePanelGP->get<EHPurchasePanel>()->closeBtnTapped(); }},
    };
    for (const Overlay& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        SetUp();
        ASSERT_TRUE(winTheWave());
        // The rules box of the first offer goes first.
        pressBack();
        stepSeconds(1);
        ASSERT_FALSE(WMPopoutController::shared().isShowingPopout);
        // Only the offer is up: the turn's skill detail, and what the scenes of earlier cases left, are off the stack
        // of panels that the back key closes.
        EHAndroidBackController::Instance().clearStack();
        BXGameManager& game = BXGameManager::Instance();
        overlay.open();
        stepSeconds(1);
        ASSERT_TRUE(game.isGamePaused);
        // The countdown of auto battle ends the offer while the overlay is up.
        layer->ClosePanel();
        EXPECT_TRUE(game.isGamePaused) << "the overlay still pauses the run";
        // The offer is closed but the run must stay at its level; whoever closes last has to
        // resume it, which the second half of the case checks.
        EXPECT_EQ(levelsMovedAfterClosing(kOfferLevel), 0) << "the next wave came in under the overlay";

        overlay.close();
        EXPECT_EQ(levelsMovedAfterClosing(kOfferLevel), 1) << "the run went on once it closed";
        EXPECT_FALSE(game.isGamePaused);
    }
}

TEST_F(DivinePowers, TheHeldStripShowsOneIconForEachPowerHeldAndNoStaleOnes) {
    // Filled before the wave is won, so that the first showing already draws both. The order
    // matters, as the icons follow the held list.
    manager->heroAbilities = {shippedPower("onslaught"), shippedPower("fury")};
    ASSERT_TRUE(winTheWave());
    // The icon objects are fetched once and checked through all showings: the strip switches the
    // same objects on and off.
    const std::vector<Ref<Object>> icons = layer->HeldIcons->children();
    EXPECT_TRUE(icons[0]->activeSelf());
    EXPECT_EQ(icons[0]->get<Image>()->sprite().name(), "buff21");
    EXPECT_EQ(icons[1]->get<Image>()->sprite().name(), "buff01");
    EXPECT_FALSE(icons[2]->activeSelf());
    // One letter for each held power, in list order: "c" belongs to the first and "r" to the
    // second, so "r" alone remains once the first is gone.
    EXPECT_EQ(layer->HasAbilities->text(), "cr");
    layer->GiveUpAbility();
    // The timed power ran out: at the next showing its icon is gone.
    manager->heroAbilities.erase(manager->heroAbilities.begin());
    layer->object().setActive(true);
    EXPECT_TRUE(icons[0]->activeSelf());
    EXPECT_FALSE(icons[1]->activeSelf());
    EXPECT_EQ(layer->HasAbilities->text(), "r");
    EXPECT_FALSE(layer->HeldNone->activeSelf());
    layer->GiveUpAbility();
    // With none held the strip says so instead of standing empty.
    manager->heroAbilities.clear();
    layer->object().setActive(true);
    EXPECT_FALSE(icons[0]->activeSelf());
    EXPECT_TRUE(layer->HeldNone->activeSelf());
    layer->GiveUpAbility();
}

TEST_F(DivinePowers, AnOfferWithFewerPowersHidesTheButtonsWithout) {
    ASSERT_TRUE(winTheWave());
    // Taken by reference, since the table itself has to shrink: one list with one power is then
    // all that a new draw can offer.
    auto& lists = BXDataManager::Instance().AbilityData->abilityItems;
    lists.resize(1);
    lists[0].resize(1);
    // Draws the offer again from the smaller table; the three powers drawn when the layer first
    // showed would otherwise stay.
    layer->InitAbilityPanel();
    ASSERT_EQ(layer->AbilityDatas.size(), 1U);
    EXPECT_TRUE(layer->AbilityItem[0]->object().activeSelf());
    EXPECT_FALSE(layer->AbilityItem[1]->object().activeSelf());
    EXPECT_FALSE(layer->AbilityItem[2]->object().activeSelf());
    // The offer has one entry, so index 2 lies past its end even though the button object still
    // exists and can be called.
    layer->AbilityItem[2]->GetAbilityButton();
    EXPECT_TRUE(manager->heroAbilities.empty()) << "a tap past the offer takes nothing";
    layer->GiveUpAbility();
}

// One power taken from the offer. The setup runs after the round figures are in place and before
// the power is taken, so it can prepare a wound or a base value; the check runs right after the
// take, before the run moves on. Either may be null or take the manager and the first knight.
struct PowerCase {
    std::string id;
    bool doubled;
    std::function<void(BXBattleManager&, BXBattleUnit&)> setup;
    std::function<void(BXBattleManager&, BXBattleUnit&)> check;
};

// Every shipped power taken from the offer in a real battle: its numbers, its place in the held list once, and the
// run going on once.
TEST_F(DivinePowers, EachPowerChangesTheBattleByItsValue) {
    const std::vector<PowerCase> cases = {
        {"fury", true, nullptr,
         [](BXBattleManager& m, BXBattleUnit& k) {
             // The value of 10 doubles to 20, and 1000 x 120 % = 1200 for both strength and magic
             // damage.
             EXPECT_EQ(m.abilityDamageRate, 20);
             EXPECT_EQ(k.getUnitSTR(), Number(1200));
             EXPECT_EQ(k.getUnitMGDamage(), Number(1200));
         }},
        {"fury", false, nullptr, [](BXBattleManager& m, BXBattleUnit&) { EXPECT_EQ(m.abilityDamageRate, 10); }},
        // A knight at half HP stays at half of the new max HP.
        {"fortitude", false,
         [](BXBattleManager&, BXBattleUnit& k) { k._hpController->CurrentHp = k._hpController->MaxHp / 2; },
         [](BXBattleManager& m, BXBattleUnit& k) {
             EXPECT_EQ(m.abilityHPRate, 12);
             EXPECT_EQ(k._hpController->MaxHp, k.getUnitHP() * 1.12f);
             // Current HP is scaled along with the maximum; had only the maximum grown, the knight
             // would end below half.
             EXPECT_EQ(k._hpController->CurrentHp, k._hpController->MaxHp * 0.5f);
         }},
        {"mercy", true,
         [](BXBattleManager&, BXBattleUnit& k) {
             // Doubled, the power gives back half of the maximum: 1000 + 5000 = 6000. The case
             // after this one starts at 9000, where the gain has to stop at 10000.
             k._hpController->MaxHp = Number(10000);
             k._hpController->CurrentHp = Number(1000);
         },
         [](BXBattleManager&, BXBattleUnit& k) { EXPECT_EQ(k._hpController->CurrentHp, Number(6000)); }},
        {"mercy", false,
         [](BXBattleManager&, BXBattleUnit& k) {
             k._hpController->MaxHp = Number(10000);
             k._hpController->CurrentHp = Number(9000);
         },
         [](BXBattleManager&, BXBattleUnit& k) { EXPECT_EQ(k._hpController->CurrentHp, Number(10000)); }},
        {"might", false, nullptr,
         [](BXBattleManager& m, BXBattleUnit& k) {
             EXPECT_EQ(m.abilityPhysicalRate, 15);
             EXPECT_EQ(k.getUnitSTR(), Number(1150));
             // The physical rate must leave magic damage at its 1000.
             EXPECT_EQ(k.getUnitMGDamage(), Number(1000));
         }},
        {"wonder", true, nullptr,
         [](BXBattleManager& m, BXBattleUnit& k) {
             EXPECT_EQ(m.abilityMagicRate, 30);
             EXPECT_EQ(k.getUnitMGDamage(), Number(1300));
         }},
        {"aim", false, [](BXBattleManager&, BXBattleUnit& k) { k._heroController->CRI = 20; },
         [](BXBattleManager& m, BXBattleUnit& k) {
             EXPECT_EQ(m.abilityCRIRate, 30);
             // The rate is a share of the knight's own value and not points added to it: 20 x 130
             // % = 26, not 50.
             EXPECT_EQ(k.getUnitCRI(), 26);
         }},
        {"thunder", false, [](BXBattleManager&, BXBattleUnit& k) { k._heroController->CRIDmg = 50; },
         [](BXBattleManager&, BXBattleUnit& k) { EXPECT_EQ(k.getUnitCRIDmg(), 80); }},
        {"grace", true, [](BXBattleManager&, BXBattleUnit& k) { k._heroController->DODGE = 10; },
         [](BXBattleManager&, BXBattleUnit& k) { EXPECT_EQ(k.getUnitDODGE(), 15); }},
        {"thirst", false, nullptr, [](BXBattleManager& m, BXBattleUnit&) { EXPECT_EQ(m.abilityVampireRate, 5); }},
        {"fortune", false, nullptr, [](BXBattleManager& m, BXBattleUnit&) { EXPECT_EQ(m.abilityGoldRate, 30); }},
        // Never doubled, whatever the flag says.
        {"onslaught", true, nullptr,
         [](BXBattleManager& m, BXBattleUnit&) {
             EXPECT_EQ(m.abilityAttack, 20);
             // The slot must point to the very object in the held list, because the timed power
             // has to be found there again when it is replaced or runs out.
             EXPECT_EQ(m.abilityAttackData, m.heroAbilities.back());
         }},
        {"alchemy", true, nullptr,
         [](BXBattleManager& m, BXBattleUnit&) {
             EXPECT_EQ(m.abilityItemRate, 3);
             EXPECT_EQ(m.abilityItemDate, m.heroAbilities.back());
         }},
        {"bounty", true, [](BXBattleManager&, BXBattleUnit&) { BXDataManager::Instance().playerData->gem(0); },
         [](BXBattleManager&, BXBattleUnit&) { EXPECT_EQ(BXDataManager::Instance().GetGem(), 5); }},
        {"daybreak", false,
         [](BXBattleManager& m, BXBattleUnit&) {
             // The last knight falls, since the first one is handed to every setup and check. The
             // list of all units keeps the dead, so the same index finds the knight again after
             // the power is taken.
             BXBattleUnit& fallen = *m.allHeroUnits.back();
             fallen._hpController->getDamaged(Number(100000000), false, {}, false);
         },
         [](BXBattleManager& m, BXBattleUnit&) {
             BXBattleUnit& risen = *m.allHeroUnits.back();
             EXPECT_FALSE(risen.isDead);
             EXPECT_EQ(risen._hpController->CurrentHp, risen._hpController->MaxHp);
             EXPECT_EQ(risen._mpController->CurrentMp, risen._mpController->MpMaxValue);
             // Reviving must also put the knight back among the remaining units; clearing the dead
             // flag alone would not.
             EXPECT_EQ(m.remainingHeroUnits.size(), m.allHeroUnits.size());
         }},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.id + (c.doubled ? " doubled" : ""));
        SetUp();
        ASSERT_TRUE(winTheWave());
        BXBattleUnit& knight = *manager->allHeroUnits.front();
        setRoundFigures(*manager, knight);
        // Set besides the round figures, because the new maximum of "fortitude" is worked out from
        // the knight's base HP.
        knight._heroController->HP = Number(10000);
        if (c.setup) c.setup(*manager, knight);
        const auto power = shippedPower(c.id);
        ASSERT_TRUE(power);
        // Replaces the random draw with the one power under test, so index 0 is the only valid
        // selection.
        layer->AbilityDatas = {power};
        layer->SelectID = 0;
        if (c.doubled) {
            layer->DoubleAbility();
        } else {
            layer->GetAbility();
        }
        // A repeated take, after either branch, must be ignored: a second entry would break the
        // size check, and an undoubled copy in its place the one on IsDouble.
        layer->GetAbility();
        ASSERT_EQ(manager->heroAbilities.size(), 1U);
        EXPECT_EQ(manager->heroAbilities.front()->IsDouble, c.doubled);
        c.check(*manager, knight);
        EXPECT_EQ(levelsMovedAfterClosing(kOfferLevel), 1);
    }
}

TEST_F(DivinePowers, ANewerTimedPowerTakesTheSlotOfTheOlder) {
    ASSERT_TRUE(winTheWave());
    for (const char* id : {"onslaught", "alchemy"}) {
        SCOPED_TRACE(id);
        // The list and both slots are emptied for each id, so that the second take meets an older
        // copy of the same power and nothing else.
        manager->heroAbilities.clear();
        manager->abilityAttackData = nullptr;
        manager->abilityItemDate = nullptr;
        for (int take = 0; take < 2; ++take) {
            const auto power = shippedPower(id);
            // Held first and applied second, as the effect goes through the held list to remove
            // the older copy. The steps are done by hand because an offer closes after one take.
            manager->heroAbilities.push_back(power);
            power->Effect->AbilityItemData = power.get();
            power->Effect->GetEffect();
        }
        EXPECT_EQ(manager->heroAbilities.size(), 1U) << "the replaced power left the held list";
    }
    // Run out, it leaves at the next turn.
    manager->abilityItemRate = 0;
    layer->GiveUpAbility();
    stepSeconds(8);
    EXPECT_TRUE(manager->heroAbilities.empty());
    EXPECT_FALSE(manager->abilityItemDate);
}

}  // namespace
}  // namespace tw
