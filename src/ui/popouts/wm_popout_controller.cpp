/*
 * Builds popout boxes and toasts from templates, fills them in and carries them from opening to
 * closing. Most factories go through createBox, which loads the template and calls Setup;
 * CreatePopoutMessage uses SetupMsgFlow instead, which stacks toasts in rows. A button or the back
 * key leads to tapSequence, which runs the caller's callback and then starts the closing, while
 * popouts of the delay type close on a timer. Both ways end in finish(). PopoutShared carries the
 * state that popouts have in common, such as whether one is showing and which row the next toast
 * takes.
 */
#include "ui/popouts/wm_popout_controller.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/input/input.h"
#include "engine/layout/template.h"
#include "engine/scene/declare.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/services.h"
#include "shop/purchaser.h"
#include "state/records/player.h"
#include "ui/language/wm_font_manager.h"
#include "ui/settings/shared_records.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/widgets/congress_pop_reward.h"
#include "ui/widgets/screen_adapters.h"

namespace tw {
namespace {

constexpr float kMagnified = 1.5f;
constexpr float kDimAlpha = 0.6f;
// The game's dark, in place of pure black.
constexpr Color kDim = Color::rgb(0x1e1430);

constexpr float kDimInSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kPopInSeconds = 0.2f;
// How long a tap blocks further ones, on templates that set preventMultipleTaps.
constexpr float kTapGuardSeconds = 0.5f;

// A box closes within the two pauses, 0.1 + 0.3 = 0.4 s. The shrink has taken its width to nothing
// by 0.2 s, so the 0.5 s fade need not run to its end. The dark layer starts to fade after the
// first pause and is done exactly at 0.4 s.
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kFirstPause = 0.1f;
constexpr float kDimOutSeconds = 0.3f;
constexpr float kLastPause = 0.3f;

constexpr float kToastFadeSeconds = 0.3f;
// The rise is longer than the toast lives: the toast is faded out at 0.3 s and removed at 0.4 s.
// From height 0 it has then covered about three quarters of the way, some 340 of the 450 units,
// when it disappears.
constexpr float kToastRiseSeconds = 0.8f;
constexpr float kToastRiseTo = 450;
constexpr float kToastDimOutSeconds = 0.2f;

constexpr std::string_view kToastPath = "Windows/PopoutMessage";
constexpr std::string_view kConPath = "Windows/PopoutConfirmCon";
constexpr std::string_view kCongressPath = "Windows/PopoutConfirmCongress";
constexpr std::string_view kElfPath = "Windows/PopoutConfirm_Elf";

// Templates may leave buttons out, so a missing one is passed over.
void show(const Ref<Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Searches depth first and returns the first match: a child is tested before its own children, and
// those before the next sibling. The root itself is not tested. With two objects of the same name,
// the order in the template decides.
Ref<Object> descendant(const Object& root, std::string_view name) {
    for (const Ref<Object>& child : root.children()) {
        if (child->name == name) return child;
        if (const Ref<Object> found = descendant(*child, name)) return found;
    }
    return {};
}

Ref<Text> textNamed(const Object& root, std::string_view name) {
    const Ref<Object> found = descendant(root, name);
    return found ? found->get<Text>() : Ref<Text>();
}

/// The council's strip, wired from its children's names.
Ref<congressPopReward> rewardStrip(WMPopoutController& popout) {
    // Found once and then kept on the popout, so a template that binds the strip itself is not
    // searched.
    if (popout.congressPopReward) return popout.congressPopReward;
    const Ref<Object> holder = descendant(popout.object(), "congressPopReward");
    if (!holder) return {};
    // The template may hold just the named object, without the component; it is then added here
    // and given its two texts.
    const Ref<congressPopReward> strip = holder->getOrAdd<congressPopReward>();
    strip->coin = textNamed(*holder, "coin");
    strip->diamonds = textNamed(*holder, "diamonds");
    return popout.congressPopReward = strip;
}

}  // namespace

// The code tests the TW_OPTIONAL fields before using them, because templates differ in what they
// contain. rootCanvas, alertWindow, titleText and messageText are used without a test, so a
// template has to supply all four. A new field that some templates lack belongs with the optional
// ones and needs the same test.
TW_COMPONENT(WMPopoutController) {
    TW_OPTIONAL(price);
    TW_FIELD(id);
    TW_FIELD(rootCanvas);
    TW_FIELD(alertWindow);
    TW_OPTIONAL(blackLayer);
    TW_FIELD(titleText);
    TW_FIELD(messageText);
    TW_OPTIONAL(woodNumText);
    TW_OPTIONAL(stoneNumText);
    TW_OPTIONAL(copperNumText);
    TW_OPTIONAL(star5EquipImage);
    TW_OPTIONAL(star5EquipName);
    TW_OPTIONAL(rewardMaterialImage);
    TW_OPTIONAL(rewardMaterialName);
    TW_OPTIONAL(confirmButton);
    TW_OPTIONAL(cancelButton);
    TW_OPTIONAL(okayButton);
    TW_OPTIONAL(congressPopReward);
    TW_FIELD(preventMultipleTaps);
    TW_FIELD(deactiveWhenDismiss);
    TW_OPERATION(ConfirmTapped);
    TW_OPERATION(Confirm2Tapped);
    TW_OPERATION(CancelTapped);
}

// The state lives in a service rather than in a popout, so that it outlasts the single box and is
// the same for all of them.
PopoutShared& WMPopoutController::shared() {
    return service<PopoutShared>();
}

// The font is settled on the whole new object before a factory writes its texts. The path has to
// name a template that exists, since the result is used at once.
Ref<Object> InstantiateWithFontCheck(std::string_view path) {
    const Ref<Object> made = instantiate(path);
    WMFontManager::Ensure().CheckPrefabFont(*made);
    return made;
}

// Gives longer messages more time: 2 s for each 40 UTF-16 units on top of 0.6 s. A message of 20
// units stays 20 / 40 * 2 + 0.6 = 1.6 s, and an empty one 0.6 s. A character outside the basic
// plane, such as most emoji, counts as two units.
float WMPopoutController::dismissDelay(std::string_view message) {
    constexpr float kUnitsPerStep = 40;
    constexpr float kSecondsPerStep = 2;
    constexpr float kLeast = 0.6f;
    return static_cast<float>(utf16Length(message)) / kUnitsPerStep * kSecondsPerStep + kLeast;
}

float WMPopoutController::toastDelay(std::string_view message) {
    constexpr float kUnitsPerSecond = 80;
    constexpr float kLeast = 0.5f;
    return static_cast<float>(utf16Length(message)) / kUnitsPerSecond + kLeast;
}

// Factories

Ref<WMPopoutController> WMPopoutController::createBox(std::string_view path, const std::string& title,
                                                      const std::string& message, int sortingoder,
                                                      bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                      PopoutAction action, bool needMagnify, bool sound) {
    // The common path of the box factories. When it returns, the box is already set up and
    // opening; factories that have more texts or pictures to fill in do so on the returned popout,
    // within the same call.
    logInfo("loading file {}", path);
    const Ref<Object> made = InstantiateWithFontCheck(path);
    // Added and checked before Setup, because Show() reads isIPad from it to decide on the
    // magnification.
    made->add<IPadPrefabHleper>()->Check();
    const Ref<WMPopoutController> popout = made->get<WMPopoutController>();
    popout->Setup(title, message, sortingoder, dismissAfterTapButton, type, std::move(action), needMagnify);
    // Some factories pass false here and play the sound themselves after filling in the rest.
    if (sound) WMSoundManager::Play(WMSoundManager::kPopWindowSound);
    return popout;
}

Ref<WMPopoutController> WMPopoutController::CreatePopoutMessage(const std::string& message, int sortingoder,
                                                                PopoutAction action) {
    PopoutShared& state = shared();
    // The flag limits the log line and nothing else; finish() clears it, so the line can appear
    // again later.
    if (!state.popoutMessage) {
        logInfo("loading popout file {}", kToastPath);
        state.popoutMessage = true;
    }
    const Ref<Object> made = InstantiateWithFontCheck(kToastPath);
    const Ref<WMPopoutController> toast = made->get<WMPopoutController>();
    // Tells onDestroy that this popout does not hold the back key.
    toast->_isToast = true;
    // Runs fadeIn, which raises isShowingPopout for any popout; the flag can therefore be lowered
    // only after this call.
    toast->SetupMsgFlow("", message, sortingoder, true, PopoutWindowAlertType::MessageDismissWithDelay,
                        std::move(action));
    // Toasts never hold the back key.
    state.isShowingPopout = false;
    WMSoundManager::Play(WMSoundManager::kMessageSound);
    return toast;
}

// Shows a number at a place in the world, in one of four templates: "font1" to "font3" append
// their digit to the path and any other name takes the plain one. It goes through Setup rather
// than the toast flow, so it takes no row and stays where it was put.
Ref<WMPopoutController> WMPopoutController::CreateDamagePopoutMessage(std::string_view fontname, Vec2 pos,
                                                                      const std::string& message, int sortingoder,
                                                                      PopoutAction action) {
    std::string path = "Windows/PopoutDamageMessage";
    if (fontname == "font1") path += "1";
    if (fontname == "font2") path += "2";
    if (fontname == "font3") path += "3";
    const Ref<Object> made = InstantiateWithFontCheck(path);
    made->setWorldPosition(pos);
    const Ref<WMPopoutController> popout = made->get<WMPopoutController>();
    popout->_isToast = true;
    // The minus sign is part of the stored message and so counts towards its time: "120" becomes
    // "-120", four units, and stays 4 / 40 * 2 + 0.6 = 0.8 s.
    popout->Setup("", "-" + message, sortingoder, true, PopoutWindowAlertType::MessageDismissWithDelay,
                  std::move(action), false);
    // Lowered after Setup, which raised it, as with a toast.
    shared().isShowingPopout = false;
    return popout;
}

// Here style is a short name, not a path: "con", "congress" and "Elf" have fixed templates, and
// anything else, the empty string included, falls back to the default one. To load a template by
// its path, use CreatePopoutAlertByFile or CreateStyledPopoutAlert.
Ref<WMPopoutController> WMPopoutController::CreatePopoutAlert(const std::string& title, const std::string& message,
                                                              int sortingoder, bool dismissAfterTapButton,
                                                              PopoutWindowAlertType type, PopoutAction action,
                                                              std::string_view style) {
    PopoutShared& state = shared();
    std::string path;
    if (style == "con") {
        path = kConPath;
        // exchange sets the flag and returns its old value, so the line is logged on the first use
        // and skipped while the flag stays set.
        if (!std::exchange(state.popout2, true)) logInfo("loading popout file {}", path);
    } else if (style == "congress") {
        path = kCongressPath;
    } else if (style == "Elf") {
        path = kElfPath;
    } else {
        // The default template's name comes from the shared state, so changing it there changes
        // the boxes opened without a known style.
        path = state.popoutPrefabName;
        if (!std::exchange(state.popout1, true)) logInfo("loading popout file {}", path);
    }
    return createBox(path, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreatePopoutAlertByFile(const std::string& title,
                                                                    const std::string& message, int sortingoder,
                                                                    bool dismissAfterTapButton,
                                                                    PopoutWindowAlertType type, PopoutAction action,
                                                                    std::string_view file) {
    return createBox(file, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateDownloadCNVersionPopoutAlert(
    const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
    PopoutWindowAlertType type, PopoutAction action) {
    return createBox("Windows/PopoutDownloadCNVersion", title, message, sortingoder, dismissAfterTapButton, type,
                     std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateBossPopoutAlert(const std::string& title, const std::string& message,
                                                                  int sortingoder, bool dismissAfterTapButton,
                                                                  PopoutWindowAlertType type, PopoutAction action) {
    return createBox("Windows/PopoutConfirmBoss", title, message, sortingoder, dismissAfterTapButton, type,
                     std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreatePopoutAlertInCongress(const std::string& title,
                                                                        const std::string& message, int sortingoder,
                                                                        bool dismissAfterTapButton,
                                                                        PopoutWindowAlertType type, PopoutAction action,
                                                                        int congressState, const std::string& coin,
                                                                        const std::string& diamonds) {
    // The sound is turned off here and played below, once the strip has been filled in.
    const Ref<WMPopoutController> popout = createBox(kCongressPath, title, message, sortingoder, dismissAfterTapButton,
                                                     type, std::move(action), false, false);
    // Inside the class the plain name means the member congressPopReward, which hides the type of
    // the same name; hence the tw:: in front. The ref is empty when the template has no strip, and
    // the box then opens without one.
    if (const Ref<tw::congressPopReward> strip = rewardStrip(*popout)) {
        strip->object().setActive(congressState == 1);
        if (congressState == 1) strip->Init(coin, diamonds);
    }
    WMSoundManager::Play(WMSoundManager::kPopWindowSound);
    return popout;
}

Ref<WMPopoutController> WMPopoutController::CreateAnnoucePopout(std::string_view announceName, const std::string& title,
                                                                const std::string& message, int sortingoder,
                                                                bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                                PopoutAction action) {
    // The name is appended to the folder, so "Notice" would load "Windows/Notice".
    return createBox(fmt::format("Windows/{}", announceName), title, message, sortingoder, dismissAfterTapButton, type,
                     std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateNoviceGiftConfirmAlert(
    int coinNum, int gemNum, const std::string& title, const std::string& message, int sortingoder,
    bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action, std::string_view style) {
    const Ref<WMPopoutController> popout =
        createBox(style, title, message, sortingoder, dismissAfterTapButton, type, std::move(action), true, false);
    // The templates share one set of text fields, whose names do not tell what a box shows in
    // them: here the wood text carries the coins and the stone text the gems. A coinNum of 500
    // appears as "×500".
    setText(popout->woodNumText, fmt::format("×{}", coinNum));
    setText(popout->stoneNumText, fmt::format("×{}", gemNum));
    WMSoundManager::Play(WMSoundManager::kPopWindowSound);
    return popout;
}

Ref<WMPopoutController> WMPopoutController::CreateTrainLvUpPopoutAlert(
    const std::string& title, const std::string& originNum, const std::string& message, int sortingoder,
    bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action, std::string_view style) {
    const Ref<WMPopoutController> popout =
        createBox(style, title, message, sortingoder, dismissAfterTapButton, type, std::move(action), true, false);
    // The wood text carries the originNum string, as it was passed.
    setText(popout->woodNumText, originNum);
    WMSoundManager::Play(WMSoundManager::kPopWindowSound);
    return popout;
}

// Here style is the path of the template. The factories made by the macro below forward to this
// one.
Ref<WMPopoutController> WMPopoutController::CreateStyledPopoutAlert(const std::string& title,
                                                                    const std::string& message, int sortingoder,
                                                                    bool dismissAfterTapButton,
                                                                    PopoutWindowAlertType type, PopoutAction action,
                                                                    std::string_view style) {
    return createBox(style, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
}

// Defines factories that share one signature and body and differ only in name. The action is moved
// along because it is passed by value; the other arguments go through unchanged.
#define TW_STYLED_FACTORY(name)                                                                                     \
    Ref<WMPopoutController> WMPopoutController::name(                                                               \
        const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,          \
        PopoutWindowAlertType type, PopoutAction action, std::string_view style) {                                  \
        return CreateStyledPopoutAlert(title, message, sortingoder, dismissAfterTapButton, type, std::move(action), \
                                       style);                                                                      \
    }
TW_STYLED_FACTORY(CreateFreeAdsTicketPopoutAlert)
TW_STYLED_FACTORY(CreateCoinRewardsPopoutAlert)
TW_STYLED_FACTORY(CreateFirstFailPopoutAlert)
TW_STYLED_FACTORY(CreateFirstAdsExplainPopoutAlert)
TW_STYLED_FACTORY(CreateGemRewardsPopoutAlert)
TW_STYLED_FACTORY(CreateForgeUnlockPopoutAlert)
TW_STYLED_FACTORY(CreateJobsUnlockPopoutAlert)
TW_STYLED_FACTORY(CreateKeysUnlockPopoutAlert)
TW_STYLED_FACTORY(CreateVipPurchasePopoutAlert)
TW_STYLED_FACTORY(CreateDailyNoviceGiftPurchasePopoutAlert)
#undef TW_STYLED_FACTORY

Ref<WMPopoutController> WMPopoutController::CreateVipStorePurchasePopoutAlert(
    const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
    PopoutWindowAlertType type, PopoutAction action) {
    return createBox("Windows/PopoutAndroidVipStorePurchaseConfirmCon", title, message, sortingoder,
                     dismissAfterTapButton, type, std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateNoviceGiftPurchasePopoutAlert(
    const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
    PopoutWindowAlertType type, PopoutAction action, std::string_view style) {
    // The debug switch wins over the style passed in. The style is turned into a string so that
    // both arms of the choice have a common type.
    const std::string path =
        BXGameManager::Instance().DEBUG_HIDE_EQUIP ? "Windows/PopoutNoviceGiftPurchaseHideEquip" : std::string(style);
    return createBox(path, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
}

// The message argument has no name because it is ignored: adsBox composes the text from the key
// given here. PurchasePopoutAds2 does the same with its own template and key.
Ref<WMPopoutController> WMPopoutController::PurchasePopoutAds1(const std::string& title, const std::string&,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action) {
    return adsBox("Windows/PopoutAds1", "UseTicket", title, sortingoder, dismissAfterTapButton, type,
                  std::move(action));
}

Ref<WMPopoutController> WMPopoutController::PurchasePopoutAds2(const std::string& title, const std::string&,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action) {
    return adsBox("Windows/PopoutAds2", "UseTicketOrGem", title, sortingoder, dismissAfterTapButton, type,
                  std::move(action));
}

Ref<WMPopoutController> WMPopoutController::adsBox(std::string_view path, std::string_view messageKey,
                                                   const std::string& title, int sortingoder,
                                                   bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                   PopoutAction action) {
    // The partner's channel has its own wording under keys that end in "_2": "UseTicket" becomes
    // "UseTicket_2", and the line with the ticket count switches along with it.
    const bool partner = BXGameManager::Instance().channelType == ChannelType::ORLISK;
    const std::string message = BXGameManager::T(partner ? fmt::format("{}_2", messageKey) : std::string(messageKey));
    const Ref<WMPopoutController> popout =
        createBox(path, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
    const int tickets = BXDataManager::Instance().getAdsTicketsNum();
    // The count follows the translated label directly, so any space or colon between them has to
    // be part of the translation.
    setText(popout->woodNumText,
            BXGameManager::T(partner ? "CURR_TICKET_NUM_2" : "CURR_TICKET_NUM") + std::to_string(tickets));
    return popout;
}

// Serves both gift factories, which pass different picture folders. The debug switch replaces the
// template, and the picture and its name are filled in only where the template has them.
Ref<WMPopoutController> WMPopoutController::createGiftBox(const std::string& sprite, const std::string& name,
                                                          const std::string& title, const std::string& message,
                                                          int sortingoder, bool dismissAfterTapButton,
                                                          PopoutWindowAlertType type, PopoutAction action,
                                                          std::string_view style) {
    const std::string path = BXGameManager::Instance().DEBUG_HIDE_EQUIP
                                 ? "Windows/PopoutNoviceGiftPurchaseSuccessHideEquip"
                                 : std::string(style);
    const Ref<WMPopoutController> popout =
        createBox(path, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
    if (popout->star5EquipImage) popout->star5EquipImage->setSprite(sprite);
    setText(popout->star5EquipName, name);
    return popout;
}

Ref<WMPopoutController> WMPopoutController::CreateNoviceGiftBuySuccessPopoutAlert(
    const std::string& fileName, const std::string& equipName, const std::string& title, const std::string& message,
    int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action,
    std::string_view style) {
    return createGiftBox("Sprites/EquipImage/" + fileName, equipName, title, message, sortingoder,
                         dismissAfterTapButton, type, std::move(action), style);
}

Ref<WMPopoutController> WMPopoutController::CreateDailyNoviceGiftBuySuccessPopoutAlert(
    int equipNum, int gemNum, const std::string& fileName, const std::string& equipName, const std::string& title,
    const std::string& message, int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type,
    PopoutAction action, std::string_view style) {
    // Takes its picture from the potion folder, where the other gift factory uses the equipment
    // folder. Afterwards the gems go to the stone text and equipNum to the copper text, so a
    // gemNum of 30 shows as "×30" in the former.
    const Ref<WMPopoutController> popout =
        createGiftBox("Sprites/PotionImage/" + fileName, equipName, title, message, sortingoder, dismissAfterTapButton,
                      type, std::move(action), style);
    setText(popout->stoneNumText, fmt::format("×{}", gemNum));
    setText(popout->copperNumText, fmt::format("×{}", equipNum));
    return popout;
}

Ref<WMPopoutController> WMPopoutController::CreateORGif1PopoutAlert(const std::string& message, int sortingoder,
                                                                    bool dismissAfterTapButton,
                                                                    PopoutWindowAlertType type, PopoutAction action) {
    // The empty title makes showTitle hide the ribbon, if the template has one.
    return createBox("Windows/PopoutORGif1Popout", "", message, sortingoder, dismissAfterTapButton, type,
                     std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateDailySubRewardPopoutAlert(
    const std::string& fileName, const std::string& equipName, const std::string& fileName2,
    const std::string& equipName2, const std::string& num1, const std::string& num2, const std::string& num3,
    const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
    PopoutWindowAlertType type, PopoutAction action, std::string_view style) {
    const Ref<WMPopoutController> popout =
        createBox(style, title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
    // Two items, each with a picture and a name, and three amounts. The file names are relative to
    // the material folder, and the amounts are shown as they come, so the caller adds any "×"
    // itself.
    if (popout->star5EquipImage) popout->star5EquipImage->setSprite("Sprites/Material_assets/" + fileName);
    setText(popout->star5EquipName, equipName);
    if (popout->rewardMaterialImage) popout->rewardMaterialImage->setSprite("Sprites/Material_assets/" + fileName2);
    setText(popout->rewardMaterialName, equipName2);
    setText(popout->woodNumText, num1);
    setText(popout->stoneNumText, num2);
    setText(popout->copperNumText, num3);
    return popout;
}

Ref<WMPopoutController> WMPopoutController::RatePopout(const std::string& title, const std::string& message,
                                                       int sortingoder, bool dismissAfterTapButton,
                                                       PopoutWindowAlertType type, PopoutAction action) {
    return createBox("Windows/RatePopout", title, message, sortingoder, dismissAfterTapButton, type, std::move(action));
}

Ref<WMPopoutController> WMPopoutController::FeedbackPopout(const std::string& title, const std::string& message,
                                                           int sortingoder, bool dismissAfterTapButton,
                                                           PopoutWindowAlertType type, PopoutAction action) {
    return createBox("Windows/FeedbackPopout", title, message, sortingoder, dismissAfterTapButton, type,
                     std::move(action));
}

Ref<WMPopoutController> WMPopoutController::CreateMaterialRewardsPopoutAlert(
    const std::string& title, const std::string& message, const std::string& woodNum, const std::string& stoneNum,
    const std::string& coppedNum, int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type,
    PopoutAction action, std::string_view style) {
    const Ref<WMPopoutController> popout =
        createBox(style, title, message, sortingoder, dismissAfterTapButton, type, std::move(action), true, false);
    setText(popout->woodNumText, woodNum);
    setText(popout->stoneNumText, stoneNum);
    setText(popout->copperNumText, coppedNum);
    return popout;
}

// Showing

void WMPopoutController::Setup(const std::string& title, const std::string& message, int sortingoder,
                               bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action,
                               bool needMagnify) {
    // Stored before Show() runs, which reads _type to choose the buttons and _message to work out
    // how long a popout of the delay type stays.
    _title = title;
    _message = message;
    _dismissAfterTapButton = dismissAfterTapButton;
    _type = type;
    _action = std::move(action);
    showTitle(title);
    messageText->setText(message);
    Show(sortingoder, needMagnify);
}

void WMPopoutController::showTitle(const std::string& title) {
    titleText->setText(title);
    // A box without a title shows no empty ribbon.
    if (const Ref<Object> ribbon = titleText->object().parent(); ribbon && ribbon->name == "Ribbon")
        ribbon->setActive(!title.empty());
}

// Stores the same values as Setup but opens the popout as a toast: in a row of its own choosing,
// without buttons or magnification, and with the shorter toastDelay.
void WMPopoutController::SetupMsgFlow(const std::string& title, const std::string& message, int sortingoder,
                                      bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action) {
    _title = title;
    _message = message;
    _dismissAfterTapButton = dismissAfterTapButton;
    _type = type;
    _action = std::move(action);
    showTitle(title);
    messageText->setText(message);
    ShowMsgFlow(sortingoder);
}

// Fits the template's buttons to the type: one okay button, none at all, or the confirm and cancel
// pair.
void WMPopoutController::applyButtons() {
    switch (_type) {
        case PopoutWindowAlertType::ConfrimMessage:
            show(cancelButton, false);
            show(confirmButton, false);
            show(okayButton, true);
            break;
        case PopoutWindowAlertType::MessageDismissWithDelay:
            show(cancelButton, false);
            show(confirmButton, false);
            show(okayButton, false);
            break;
        // Only the okay button is switched here; confirm and cancel stay as the template has them,
        // so a template for this type must have them on.
        case PopoutWindowAlertType::ConfrimOrCancel: show(okayButton, false); break;
    }
}

// Marks a popout as showing and starts it from nothing: the dark layer and the window from alpha
// 0, the window also from no width. The tweens run on real time, as do the waits that close the
// popout.
void WMPopoutController::fadeIn() {
    shared().isShowingPopout = true;
    if (blackLayer) {
        blackLayer->color = kDim.withAlpha(0);
        tween::fade(blackLayer, kDimAlpha, kDimInSeconds).realTime();
    }
    alertWindow->alpha = 0;
    tween::fade(alertWindow, 1, kFadeInSeconds).realTime();
    // The height is already 1, so scaling to 1 just opens the window sideways, with the overshoot
    // of OutBack. Dismiss() closes it along the same axis.
    alertWindow->object().scale = {0, 1};
    tween::scale(Ref<Object>(alertWindow->object()), 1.0f, kPopInSeconds).ease(Ease::OutBack).realTime();
}

void WMPopoutController::Show(int sortingoder, bool needMagnify) {
    const Ref<IPadPrefabHleper> tablet = object().get<IPadPrefabHleper>();
    // Needs all three: the caller's wish, the helper on the object and a device that is not a
    // tablet. Without the helper, as on popouts not made by createBox or fitted with one in the
    // template, the scale stays 1.
    const bool magnify = needMagnify && tablet && !tablet->isIPad;
    object().setScale(magnify ? kMagnified : 1);
    rootCanvas->object().setActive(true);
    rootCanvas->sortingOrder = sortingoder;
    applyButtons();
    fadeIn();
    // The timer is kept so that StartDismiss can stop it when the popout is closed earlier.
    if (_type == PopoutWindowAlertType::MessageDismissWithDelay) _timer = run(waitAndDismiss(dismissDelay(_message)));
}

void WMPopoutController::ShowMsgFlow(int sortingoder) {
    rootCanvas->object().setActive(true);
    rootCanvas->sortingOrder = sortingoder;
    show(okayButton, false);
    show(cancelButton, false);
    show(confirmButton, false);
    fadeIn();
    PopoutShared& state = shared();
    // Each toast is placed one row further than the last, so that messages in quick succession do
    // not cover each other. The first, at index 0, sits at height 0, the next at kToastRowHeight,
    // and after kToastRows the count returns to 0.
    alertWindow->object().setLocalPosition({0, static_cast<float>(state.messageFlowIndex) * kToastRowHeight});
    state.messageFlowIndex = (state.messageFlowIndex + 1) % kToastRows;
    // Ends in DismissMsgFlow, the toast's own closing, rather than in the box's Dismiss.
    if (_type == PopoutWindowAlertType::MessageDismissWithDelay) _timer = run(DismissMsgFlow(toastDelay(_message)));
}

// A template that sells something shows the store's own price, in the player's currency, each time it shows.
void WMPopoutController::onEnable() {
    if (price) price->setText(Purchaser::Instance().GetProductPrice(id));
}

// Taps

void WMPopoutController::update() {
    // The back key counts as a cancel, also on a box that shows just an okay button: its callback
    // then receives OnCancel. A callback that must run however the box closes should not depend on
    // the action.
    if (input().keyDown(Key::Escape)) CancelTapped();
}

void WMPopoutController::ConfirmTapped() {
    ButtonTappedWithAction(PopoutWindowAlertActionType::OnConfirm);
}

void WMPopoutController::Confirm2Tapped() {
    ButtonTappedWithAction(PopoutWindowAlertActionType::OnConfirm2);
}

void WMPopoutController::CancelTapped() {
    // Cancelling closes the box even if the caller asked for it to stay open after a tap; the
    // confirm buttons respect that wish.
    _dismissAfterTapButton = true;
    ButtonTappedWithAction(PopoutWindowAlertActionType::OnCancel);
}

void WMPopoutController::ButtonTappedWithAction(PopoutWindowAlertActionType action) {
    // On templates that set preventMultipleTaps, a tap is dropped while the previous one is still
    // being handled, so a double tap runs the callback once.
    if (preventMultipleTaps && _isDoingAction) return;
    run(tapSequence(action));
}

Sequence WMPopoutController::tapSequence(PopoutWindowAlertActionType action) {
    _isDoingAction = true;
    if (_action) {
        // A callback that throws a standard exception is logged and the sequence goes on, so the
        // box still closes and does not stay in the player's way.
        try {
            _action(*this, action);
        } catch (const std::exception& error) {
            logWarning("popout callback failed: {}", error.what());
        }
    }
    // Comes after the callback, which therefore sees the box still open and may open another
    // popout first.
    if (_dismissAfterTapButton) StartDismiss();
    // The guard matters to a box that stays open after a tap: it takes the next tap 0.5 s later.
    co_await waitSeconds(kTapGuardSeconds);
    _isDoingAction = false;
}

// Closing

void WMPopoutController::StartDismiss() {
    // A closing can be asked for by a tap, the back key or the timer; the first one wins and later
    // requests do nothing.
    if (_dismissing) return;
    _dismissing = true;
    // DismissMsgFlow does not look at _dismissing, so a toast closed early would go through a
    // second closing if its timer kept running.
    _timer.stop();
    run(Dismiss());
}

Sequence WMPopoutController::waitAndDismiss(float seconds) {
    co_await waitRealSeconds(seconds);
    StartDismiss();
}

// The steps overlap: the window fades and narrows from the start, the dark layer begins to fade at
// 0.1 s, and at 0.4 s finish() removes the box. The callback has already run by then, so nothing
// here reports back to the caller.
Sequence WMPopoutController::Dismiss() {
    tween::fade(alertWindow, 0, kFadeOutSeconds).realTime();
    tween::scaleX(Ref<Object>(alertWindow->object()), 0, kShrinkSeconds).ease(Ease::InBack).realTime();
    co_await waitRealSeconds(kFirstPause);
    if (blackLayer) tween::fade(blackLayer, 0, kDimOutSeconds).realTime();
    co_await waitRealSeconds(kLastPause);
    finish();
}

Sequence WMPopoutController::DismissMsgFlow(float seconds) {
    co_await waitRealSeconds(seconds);
    // Set directly, since this closing does not pass through StartDismiss; a cancel that arrives
    // from now on is ignored there.
    _dismissing = true;
    tween::fade(alertWindow, 0, kToastFadeSeconds).realTime();
    tween::move(Ref<Object>(alertWindow->object()), tween::Space::Local, {0, kToastRiseTo}, kToastRiseSeconds)
        .ease(Ease::OutCubic)
        .realTime();
    PopoutShared& state = shared();
    // Gives a row back. The floor is needed because the count may have wrapped to 0 while toasts
    // were still up: 0 - 1 would put the next toast one row below the first.
    state.messageFlowIndex = std::max(0, state.messageFlowIndex - 1);
    co_await waitRealSeconds(kFirstPause);
    if (blackLayer) tween::fade(blackLayer, 0, kToastDimOutSeconds).realTime();
    co_await waitRealSeconds(kLastPause);
    finish();
}

void WMPopoutController::finish() {
    // Set before the object is destroyed, so that onDestroy knows the back key has already been
    // released.
    _dismissed = true;
    PopoutShared& state = shared();
    state.isShowingPopout = false;
    state.popoutMessage = false;
    // A template can ask to be switched off and kept instead of destroyed. Destroying empties the
    // refs that others hold to the box, which is how SaveUnreadableNotice learns that it may show
    // the next one.
    if (deactiveWhenDismiss) {
        object().setActive(false);
    } else {
        object().destroy();
    }
}

// A box that dies with its scene before its closing has ended would otherwise leave the back key to no one.
void WMPopoutController::onDestroy() {
    // A toast does not hold the flag, and a box that went through finish() has already lowered it.
    // Lowering it again here could release the back key from a newer box that has opened since.
    if (!_isToast && !_dismissed) shared().isShowingPopout = false;
}

// Shows text that is ready to read; toastKey below takes a translation key instead.
void toast(const std::string& text, int order) {
    WMPopoutController::CreatePopoutMessage(text, order);
}

void toastKey(std::string_view key, int order) {
    WMPopoutController::CreatePopoutMessage(T(key), order);
}

}  // namespace tw
