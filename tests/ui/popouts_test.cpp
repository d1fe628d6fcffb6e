/*
 * Drives the popout controller through its static factories on a test engine and checks what a
 * player would notice: waits, stacking, buttons, answers, scale and labels. The Refs held here are
 * weak handles that turn false once their object is destroyed, so EXPECT_FALSE on one means that
 * the popout is gone. Time moves on when a test steps, so a close is followed by stepping before
 * its result is read. The popouts share the isShowingPopout flag and the messageFlowIndex counter
 * through WMPopoutController::shared(), and several tests show how one popout changes that state
 * for the others.
 */
#include "ui/popouts/wm_popout_controller.h"

#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/purchase_store.h"
#include "shop/purchaser.h"
#include "support/engine_test.h"
#include "ui/widgets/congress_pop_reward.h"

namespace tw {
namespace {

using Answer = PopoutWindowAlertActionType;
using Type = PopoutWindowAlertType;

class Popouts : public EngineTest {
protected:
    Popouts() { loadScene("<object name='Ground'/>"); }

    /// A box whose answers are written down.
    Ref<WMPopoutController> box(Type type, bool dismissAfterTap = true, std::string_view style = "con") {
        // The message has 13 characters, for which dismissDelay gives 0.6 + 13 × 0.05 = 1.25
        // seconds. The callback captures this, so a box must not answer after the fixture is gone.
        return WMPopoutController::CreatePopoutAlert(
            "Tip", "Are you sure?", 901, dismissAfterTap, type,
            [this](WMPopoutController&, Answer answer) { answers.push_back(answer); }, style);
    }
    // Escape plays the back key. Key down and key up each get a step of their own, so the engine
    // sees a full press and the key is released again when this returns.
    void pressBack() {
        input().sendKeyDown(Key::Escape);
        step();
        input().sendKeyUp(Key::Escape);
        step();
    }

    // Answers in order of arrival from the boxes made by box(); toasts and boxes made directly
    // through a factory do not write here.
    std::vector<Answer> answers;
};

// The numbers fix two straight lines: dismissDelay is 0.6 s plus 0.05 s a unit, toastDelay 0.5 s
// plus 0.0125 s a unit. So 40 letters give 0.6 + 2.0 = 2.6, 80 letters give 0.5 + 1.0 = 1.5, and
// the two units of the crown give 0.5 + 0.025 = 0.525.
TEST_F(Popouts, WaitsGrowWithTheMessageInSixteenBitUnits) {
    // The two Chinese characters are six bytes in UTF-8 but two 16-bit units, hence 0.6 + 0.1 =
    // 0.7; counting bytes would give 0.9.
    const std::pair<std::string, float> boxes[] = {{"", 0.6f}, {std::string(40, 'a'), 2.6f}, {"宝石", 0.7f}};
    for (const auto& [message, seconds] : boxes) EXPECT_FLOAT_EQ(WMPopoutController::dismissDelay(message), seconds);
    EXPECT_FLOAT_EQ(WMPopoutController::toastDelay(std::string(80, 'a')), 1.5f);
    // A character beyond the basic plane counts twice.
    EXPECT_FLOAT_EQ(WMPopoutController::toastDelay("\U0001F451"), 0.525f);
}

TEST_F(Popouts, ToastsStackInFourRowsAndNeverHoldTheBackKey) {
    std::vector<Ref<WMPopoutController>> toasts;
    // No time is stepped between the toasts, so all five are up together and the fifth has to
    // share a row.
    for (int i = 0; i < 5; ++i) toasts.push_back(WMPopoutController::CreatePopoutMessage("Not enough gold"));
    std::vector<float> rows;
    for (const auto& toast : toasts) rows.push_back(toast->alertWindow->object().localPosition().y);
    // Rows are 100 apart and wrap after the fourth, which puts the fifth toast back at 0, on top
    // of the first.
    EXPECT_EQ(rows, (std::vector<float>{0, 100, 200, 300, 0}));
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
}

TEST_F(Popouts, AToastRisesAfterItsWaitAndIsGoneSoonAfter) {
    const Ref<WMPopoutController> toast = WMPopoutController::CreatePopoutMessage(std::string(80, 'a'));
    // Eighty letters wait 1.5 s, so at 1.45 s the toast is still fully opaque and still counted in
    // messageFlowIndex.
    stepSeconds(1.45f);
    EXPECT_FLOAT_EQ(toast->alertWindow->alpha, 1);
    EXPECT_EQ(WMPopoutController::shared().messageFlowIndex, 1);
    // At 1.75 s the wait is over and the toast is fading. Its place in the count is already given
    // back, although the object lives on until some time before 2.05 s.
    stepSeconds(0.3f);
    ASSERT_TRUE(toast);
    EXPECT_LT(toast->alertWindow->alpha, 1);
    EXPECT_EQ(WMPopoutController::shared().messageFlowIndex, 0);
    stepSeconds(0.3f);
    EXPECT_FALSE(toast);
}

TEST_F(Popouts, ButtonsFollowTheTypeAndABoxClosesByItselfOnlyWithoutThem) {
    const Ref<WMPopoutController> ok = box(Type::ConfrimMessage);
    EXPECT_TRUE(ok->okayButton->object().activeSelf());
    EXPECT_FALSE(ok->confirmButton->object().activeSelf());
    const Ref<WMPopoutController> choice = box(Type::ConfrimOrCancel);
    EXPECT_FALSE(choice->okayButton->object().activeSelf());
    EXPECT_TRUE(choice->cancelButton->object().activeSelf());
    const Ref<WMPopoutController> quiet = box(Type::MessageDismissWithDelay);
    EXPECT_FALSE(quiet->okayButton->object().activeSelf());

    // Three seconds are well past the 1.25 s wait of the box without buttons, while the other two
    // have to stay until they are answered.
    stepSeconds(3);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(choice);
    EXPECT_FALSE(quiet);
    // Closing by itself is not an answer: the callback of the quiet box is not called with
    // OnCancel or anything else.
    EXPECT_TRUE(answers.empty());
}

// The back key must reach popouts whatever the shared flag says, since the toasts made after the
// box have cleared it.
TEST_F(Popouts, OneBackPressCancelsEveryOpenPopout) {
    const Ref<WMPopoutController> ok = box(Type::ConfrimMessage);
    const Ref<WMPopoutController> first = WMPopoutController::CreatePopoutMessage("one");
    const Ref<WMPopoutController> second = WMPopoutController::CreatePopoutMessage("two");
    // A toast clears the flag even while a box is open.
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
    pressBack();
    // One entry, because the toasts have no callback that writes to the list. A box with nothing
    // but an okay button still reports OnCancel for the back key.
    EXPECT_EQ(answers, std::vector<Answer>{Answer::OnCancel});
    stepSeconds(0.5f);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
}

// With dismissAfterTap false a confirm leaves the box open, so what keeps a double tap from
// answering twice is a pause of half a second, measured in scaled time.
TEST_F(Popouts, ABoxThatStaysOpenTakesOneTapInHalfASecondOfGameTime) {
    const Ref<WMPopoutController> popout = box(Type::ConfrimOrCancel, false);
    // stepSeconds counts unscaled seconds, so at this scale the pause of 0.5 game seconds takes
    // one second of stepping.
    frameTime().scale = 0.5f;
    popout->ConfirmTapped();
    popout->ConfirmTapped();
    // 0.6 s of stepping is 0.3 s of game time, so the third tap is still swallowed. The next 1.1 s
    // bring the total to 0.85 s, and the fourth tap counts as the second answer.
    stepSeconds(0.6f);
    popout->ConfirmTapped();
    stepSeconds(1.1f);
    popout->ConfirmTapped();
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::OnConfirm, Answer::OnConfirm}));
    // Another 0.55 s of game time ends the pause begun by the last confirm; without this wait the
    // cancel would be swallowed too.
    stepSeconds(1.1f);
    EXPECT_TRUE(popout);
    // Cancel closes the box even though dismissAfterTap is false; that argument spares it from
    // closing on confirm.
    popout->CancelTapped();
    stepSeconds(0.5f);
    EXPECT_FALSE(popout);
    EXPECT_EQ(answers.back(), Answer::OnCancel);
}

TEST_F(Popouts, AFailingCallbackIsLoggedAndTheBoxStillCloses) {
    const Ref<WMPopoutController> popout =
        WMPopoutController::CreatePopoutAlert("Tip", "Boom", 901, true, Type::ConfrimMessage,
                                              [](WMPopoutController&, Answer) { throw std::runtime_error("broken"); });
    // The exception has to be caught inside the controller: if it left ConfirmTapped, the test
    // would fail here and the close would not be reached.
    popout->ConfirmTapped();
    stepSeconds(0.5f);
    EXPECT_FALSE(popout);
}

TEST_F(Popouts, TheFirstBoxToCloseClearsTheOneFlag) {
    const Ref<WMPopoutController> first = box(Type::ConfrimMessage);
    // The Ref is dropped, but it does not own the box, which stays open to the end of the test.
    box(Type::ConfrimMessage);
    first->ConfirmTapped();
    stepSeconds(0.5f);
    // The flag is a single bool and not a count of open boxes, so it reads false here with the
    // second box still on screen.
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
}

TEST_F(Popouts, ABoxThatDiesWithItsSceneLeavesTheBackKeyFree) {
    const Ref<WMPopoutController> popout = box(Type::ConfrimOrCancel);
    popout->ConfirmTapped();
    // The scene goes while the confirmed box is still closing, so the usual end of the close is
    // not reached. The flag must be cleared by the destruction itself, or it would stay set with
    // no box left to clear it.
    scenes().unload(popout->object().scene());
    step();
    EXPECT_FALSE(popout);
    EXPECT_FALSE(WMPopoutController::shared().isShowingPopout);
}

// The display that the fixture starts with counts as a phone: boxes are scaled by 1.5 there,
// toasts are not.
TEST_F(Popouts, BoxesAreMagnifiedOnPhonesOnly) {
    EXPECT_FLOAT_EQ(box(Type::ConfrimMessage)->object().scale.x, 1.5f);
    EXPECT_FLOAT_EQ(WMPopoutController::CreatePopoutMessage("toast")->object().scale.x, 1);
    // Width to height is now 1536 / 2048 = 0.75, a tablet's shape, and a box made from here on
    // keeps its plain size.
    service<Display>().offscreenSize = {1536, 2048};
    EXPECT_FLOAT_EQ(box(Type::ConfrimMessage)->object().scale.x, 1);
}

// Guards the link between factory code and template names: a missing template or an unbound label
// shows up here as an empty Ref or a wrong text. The callbacks are empty, since nothing is tapped.
TEST_F(Popouts, EveryFactoryFindsItsTemplateAndFillsItsLabels) {
    for (const std::string_view style : {"", "con", "Elf", "congress"}) {
        EXPECT_TRUE(box(Type::ConfrimMessage, true, style)) << style;
    }
    using P = WMPopoutController;
    const Type ok = Type::ConfrimMessage;
    EXPECT_TRUE(P::CreateFirstFailPopoutAlert("Tip", "Lost", 901, true, ok, {}, "Windows/PopoutConfirmFail"));
    EXPECT_TRUE(P::CreateBossPopoutAlert("Tip", "Boss", 901, true, ok, {}));
    EXPECT_TRUE(P::CreateDownloadCNVersionPopoutAlert("Tip", "New", 901, true, ok, {}));
    EXPECT_TRUE(P::CreateVipStorePurchasePopoutAlert("Tip", "Vip", 901, true, ok, {}));
    EXPECT_TRUE(P::CreateORGif1PopoutAlert("Gift", 901, true, ok, {}));
    EXPECT_TRUE(P::RatePopout("Tip", "Rate", 901, true, ok, {}));
    EXPECT_TRUE(P::FeedbackPopout("Tip", "Write", 901, true, ok, {}));
    for (const char* name : {"PopoutConfirmConLong", "PopoutConfirmConLong4", "PopoutConfirmConLong5",
                             "PopoutConfirmConLong6", "PopoutConfirmConLongNewVersion1"}) {
        EXPECT_TRUE(P::CreateAnnoucePopout(name, "Tip", "", 901, true, ok, {})) << name;
    }
    // The caller passes the bare amount and the factory puts the minus in front, with the empty
    // font name as well as the named ones.
    for (const char* font : {"", "font1", "font2", "font3"}) {
        EXPECT_EQ(P::CreateDamagePopoutMessage(font, {1, 1}, "25", 901)->messageText->text(), "-25");
    }
    // Counts are passed as numbers and shown behind a multiplication sign, so 500 becomes "×500".
    const Ref<P> gift =
        P::CreateNoviceGiftConfirmAlert(500, 20, "Tip", "Gift", 901, true, ok, {}, "Windows/PopoutNoviceGift");
    EXPECT_EQ(gift->woodNumText->text(), "×500");
    EXPECT_EQ(gift->stoneNumText->text(), "×20");
    // The three amounts are plain strings in a fixed order, easy to swap unnoticed; checking that
    // the third lands in the copper label pins that order.
    const Ref<P> mats = P::CreateMaterialRewardsPopoutAlert("Tip", "Mats", "1", "2", "3", 901, true, ok, {},
                                                            "Windows/PopoutMaterialRewardConfirmCon");
    EXPECT_EQ(mats->copperNumText->text(), "3");
    // This factory shows the translated UseTicket text in place of the message it is given.
    EXPECT_EQ(P::PurchasePopoutAds1("Tip", "ignored", 901, true, ok, {})->messageText->text(),
              BXGameManager::T("UseTicket"));
    EXPECT_TRUE(P::PurchasePopoutAds2("Tip", "ignored", 901, true, ok, {}));
    const Ref<P> daily = P::CreateDailySubRewardPopoutAlert("a", "Wood", "b", "Ore", "1", "2", "3", "Tip", "Daily", 901,
                                                            true, ok, {}, "Windows/PopoutDailyReward");
    EXPECT_EQ(daily->rewardMaterialName->text(), "Ore");
    for (const char* style : {"Windows/PopoutCoinRewardConfirmCon", "Windows/PopoutGemRewardConfirmCon",
                              "Windows/PopoutForgeUnlockConfirmCon", "Windows/PopoutConfirmAdsExplain",
                              "Windows/PopoutNoviceGiftVipFreeTIckets"}) {
        EXPECT_TRUE(P::CreateStyledPopoutAlert("Tip", "Styled", 901, true, ok, {}, style)) << style;
    }
    EXPECT_TRUE(P::CreateNoviceGiftPurchasePopoutAlert("Tip", "Buy", 901, true, ok, {},
                                                       "Windows/PopoutNoviceGiftPurchaseConfirmCon"));
    EXPECT_EQ(P::CreateNoviceGiftBuySuccessPopoutAlert("equip03", "Sword", "Tip", "Got", 901, true, ok, {},
                                                       "Windows/PopoutNoviceGiftPurchaseSuccessConfirmCon")
                  ->star5EquipName->text(),
              "Sword");
    EXPECT_TRUE(
        P::CreateDailyNoviceGiftBuySuccessPopoutAlert(2, 30, "potion", "Potion", "Tip", "Got", 901, true, ok, {},
                                                      "Windows/PopoutDailyNoviceGiftPurchaseSuccessConfirmCon"));
    // With this switch on, the factory picks a template by itself, so even a style that names no
    // template gives a box. It is set last because it stays on for the rest of the test.
    BXGameManager::Instance().DEBUG_HIDE_EQUIP = true;
    EXPECT_TRUE(P::CreateNoviceGiftPurchasePopoutAlert("Tip", "Buy", 901, true, ok, {}, "ignored"));
}

TEST_F(Popouts, TheCouncilsBoxShowsItsStripOnlyForAnOpenMission) {
    const auto council = [](int state) {
        return WMPopoutController::CreatePopoutAlertInCongress("Tip", "Send?", 901, true, Type::ConfrimOrCancel, {},
                                                               state, "12.5K", "30");
    };
    // State 1 shows the strip with the amounts as passed, already shortened to "12.5K" by the
    // caller. Unlike the boxes above, this one is not magnified on the starting display.
    const Ref<WMPopoutController> open = council(1);
    ASSERT_TRUE(open->congressPopReward);
    EXPECT_EQ(open->congressPopReward->coin->text(), "12.5K");
    EXPECT_FLOAT_EQ(open->object().scale.x, 1);
    // For state 0 the strip still exists in the box and is switched off, so code that reads
    // congressPopReward must check whether it is active.
    EXPECT_FALSE(council(0)->congressPopReward->object().activeSelf());
}

// A template may carry a price label for a product of the store; it shows the store's price whenever the box shows.
TEST_F(Popouts, APriceLabelShowsTheStoresPriceOfItsProduct) {
    // The order matters: the local store is provided first, so that the purchaser is initialized
    // with it, and the box that asks for the price comes last.
    provide<PurchaseStore>(std::make_shared<LocalPurchaseStore>());
    Purchaser::Instance().InitializePurchasing();
    // The attributes of the controller name the child objects it is bound to, and id carries the
    // product whose price is wanted. The text goes through fmt::format, so a literal brace added
    // to this template would have to be doubled.
    service<Layouts>().add("fixture-priced.xml", fmt::format(R"(<template name="Windows/FixturePriced">
        <object name="Priced"><WMPopoutController rootCanvas="Canvas" alertWindow="Window" titleText="Title"
            messageText="Message" price="Price" id="{}"/>
          <object name="Canvas"><Canvas/><object name="Window"><CanvasGroup/>
            <text name="Title"/><text name="Message"/><text name="Price"/></object></object>
        </object></template>)",
                                                             Purchaser::subscriptionId()));
    const Ref<WMPopoutController> priced = WMPopoutController::CreatePopoutAlertByFile(
        "Tip", "Subscribe?", 901, true, Type::ConfrimOrCancel, {}, "Windows/FixturePriced");
    EXPECT_EQ(priced->price->text(), "US$4.99");
}

}  // namespace
}  // namespace tw
