/*
 * Turns a title, a message and a callback into a message box or a toast that sits over the scene.
 * Static factories build the box from a template and return it already showing, so a caller has no
 * need to set it up or show it again. Boxes go through Setup and Show, toasts through the parallel
 * pair SetupMsgFlow and ShowMsgFlow. A tap becomes a PopoutWindowAlertActionType, which the
 * callback receives together with the box itself. Closing runs as a sequence over time, and
 * PopoutShared carries what one popout leaves behind for the next, such as the showing flag and
 * the toast row.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/enum.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

// Names alone are enough here, because the class holds these types through Ref and nothing in this
// header looks inside them. Code that calls a method on one of the members has to include that
// type's own header.
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
// Declared ahead of its definition because PopoutAction names it in its signature, and that alias
// has to exist before the class that stores one.
class WMPopoutController;
class congressPopReward;

// These spellings are the identifiers used in code: the default value of `_type` names
// ConfrimMessage, so renaming an enumerator means changing its uses with it.
TW_ENUM(PopoutWindowAlertType, MessageDismissWithDelay, ConfrimMessage, ConfrimOrCancel);
/// `OnDismiss` is never delivered: a box closed by the back key answers `OnCancel`.
TW_ENUM(PopoutWindowAlertActionType, OnDismiss, OnConfirm, OnConfirm2, OnCancel);

using PopoutAction = std::function<void(WMPopoutController&, PopoutWindowAlertActionType)>;

/// What all popouts share, for the life of the game.
struct PopoutShared {
    // Includes the folder, unlike the name given to CreateAnnoucePopout, which gets "Windows/" put
    // in front of it. It is an ordinary field of the shared state, so a new value stays in force
    // for later popouts too.
    std::string popoutPrefabName = "Windows/PopoutConfirm";
    /// A box is showing: one flag, not a count, so the first box to close clears it.
    bool isShowingPopout = false;
    /// Whether each held template has been loaded; the toast's is loaded again after every dismissal.
    bool popout1 = false;
    bool popout2 = false;
    bool popoutMessage = false;
    /// The row of the next toast, 0 to 3.
    int messageFlowIndex = 0;
};

/// A message box over the scene, made from a template under "Windows/": a toast that rises and fades by itself, or a
/// box with a title, a message and up to two buttons. The factories make, fill and show one; the callback hears which
/// button closed it. The back key cancels every open popout.
class WMPopoutController : public Component {
public:
    /// The sorting order that nearly every caller gives.
    static constexpr int kDefaultOrder = 901;
    // Ties in with `messageFlowIndex`: four rows mean the indexes 0, 1, 2 and 3, so a fifth toast
    // has to reuse a row. Change the row count and the range of that index together.
    static constexpr int kToastRows = 4;
    // With rows this far apart, row 3 lies 3 * 100 = 300 from row 0.
    static constexpr float kToastRowHeight = 100;

    // Returns a reference to the one shared state. Bind it with `auto&`: a plain `auto s =
    // shared()` copies the struct, and a flag set on the copy never reaches the other popouts.
    static PopoutShared& shared();

    // What the template holds; the optional ones may be missing.
    Ref<Text> price;
    std::string id;
    Ref<Canvas> rootCanvas;
    Ref<CanvasGroup> alertWindow;
    Ref<Image> blackLayer;
    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Text> woodNumText;
    Ref<Text> stoneNumText;
    Ref<Text> copperNumText;
    Ref<Image> star5EquipImage;
    Ref<Text> star5EquipName;
    Ref<Image> rewardMaterialImage;
    Ref<Text> rewardMaterialName;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Button> okayButton;
    // The member has the same name as its type, so the type is written with `tw::`. Inside the
    // class the bare name means this member, and dropping the qualifier would make one name stand
    // for two things in the same scope.
    Ref<tw::congressPopReward> congressPopReward;
    // When this is false a tap reports its action but leaves the box open. The callback receives
    // the controller, so it can call StartDismiss itself once its work is done.
    bool _dismissAfterTapButton = true;
    bool preventMultipleTaps = true;
    bool deactiveWhenDismiss = false;

    // Kept with the box and run after the factory has returned, so a lambda must not capture the
    // caller's locals by reference. It may be empty, as it is by default in CreatePopoutMessage,
    // and calling an empty std::function throws, so test it before the call.
    PopoutAction _action;
    // The box owns its title and message as strings, so they do not depend on the caller's
    // arguments staying alive.
    std::string _title;
    std::string _message;
    // Only a starting value; the type that the caller chose comes in through Setup or
    // SetupMsgFlow.
    PopoutWindowAlertType _type = PopoutWindowAlertType::ConfrimMessage;
    // A tap is handled by a sequence, which can outlast the frame it began in, so a second tap may
    // arrive while the first is still being handled.
    bool _isDoingAction = false;

    // The factories. Arguments come in this order wherever they appear: title, message, sorting order, whether a button
    // closes the box, the type, the callback and the style.

    static Ref<WMPopoutController> CreatePopoutMessage(const std::string& message, int sortingoder = kDefaultOrder,
                                                       PopoutAction action = {});
    // Unlike CreatePopoutMessage, this one has no default for the sorting order, so the caller
    // must state it; only the callback may be left out.
    static Ref<WMPopoutController> CreateDamagePopoutMessage(std::string_view fontname, Vec2 pos,
                                                             const std::string& message, int sortingoder,
                                                             PopoutAction action = {});
    /// Style "con", "congress", "Elf", or any other text for the plain box.
    static Ref<WMPopoutController> CreatePopoutAlert(const std::string& title, const std::string& message,
                                                     int sortingoder, bool dismissAfterTapButton,
                                                     PopoutWindowAlertType type, PopoutAction action,
                                                     std::string_view style = "");
    /// A box from the template at `file`.
    static Ref<WMPopoutController> CreatePopoutAlertByFile(const std::string& title, const std::string& message,
                                                           int sortingoder, bool dismissAfterTapButton,
                                                           PopoutWindowAlertType type, PopoutAction action,
                                                           std::string_view file);
    // The order is an int and the next argument a bool, and C++ converts each to the other without
    // an error. Passing `true, 901` instead of `901, true` compiles and gives sorting order 1 with
    // dismissal on.
    static Ref<WMPopoutController> CreateDownloadCNVersionPopoutAlert(const std::string& title,
                                                                      const std::string& message, int sortingoder,
                                                                      bool dismissAfterTapButton,
                                                                      PopoutWindowAlertType type, PopoutAction action);
    static Ref<WMPopoutController> CreateBossPopoutAlert(const std::string& title, const std::string& message,
                                                         int sortingoder, bool dismissAfterTapButton,
                                                         PopoutWindowAlertType type, PopoutAction action);
    /// The council's box: its coin and gem strip shows for council state 1.
    static Ref<WMPopoutController> CreatePopoutAlertInCongress(const std::string& title, const std::string& message,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action,
                                                               int congressState, const std::string& coin,
                                                               const std::string& diamonds);
    /// An announcement from "Windows/" followed by its name.
    static Ref<WMPopoutController> CreateAnnoucePopout(std::string_view announceName, const std::string& title,
                                                       const std::string& message, int sortingoder,
                                                       bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                       PopoutAction action);
    // Coins come before gems and both are plain ints, so the compiler accepts them swapped: `50,
    // 5` means 50 coins and 5 gems.
    static Ref<WMPopoutController> CreateNoviceGiftConfirmAlert(int coinNum, int gemNum, const std::string& title,
                                                                const std::string& message, int sortingoder,
                                                                bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                                PopoutAction action, std::string_view style);
    // `originNum` sits between the title and the message, against the usual order. All three are
    // strings, so a call written as title, message, number compiles and puts the message where the
    // number belongs.
    static Ref<WMPopoutController> CreateTrainLvUpPopoutAlert(const std::string& title, const std::string& originNum,
                                                              const std::string& message, int sortingoder,
                                                              bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                              PopoutAction action, std::string_view style);
    /// The boxes whose template is the style itself.
    static Ref<WMPopoutController> CreateStyledPopoutAlert(const std::string& title, const std::string& message,
                                                           int sortingoder, bool dismissAfterTapButton,
                                                           PopoutWindowAlertType type, PopoutAction action,
                                                           std::string_view style);
    // Has the same seven parameters as CreateStyledPopoutAlert and several factories below, so
    // calling the wrong one still compiles. The style must be given here, while CreatePopoutAlert
    // has a default for it.
    static Ref<WMPopoutController> CreateFreeAdsTicketPopoutAlert(const std::string& title, const std::string& message,
                                                                  int sortingoder, bool dismissAfterTapButton,
                                                                  PopoutWindowAlertType type, PopoutAction action,
                                                                  std::string_view style);
    static Ref<WMPopoutController> CreateCoinRewardsPopoutAlert(const std::string& title, const std::string& message,
                                                                int sortingoder, bool dismissAfterTapButton,
                                                                PopoutWindowAlertType type, PopoutAction action,
                                                                std::string_view style);
    static Ref<WMPopoutController> CreateFirstFailPopoutAlert(const std::string& title, const std::string& message,
                                                              int sortingoder, bool dismissAfterTapButton,
                                                              PopoutWindowAlertType type, PopoutAction action,
                                                              std::string_view style);
    static Ref<WMPopoutController> CreateFirstAdsExplainPopoutAlert(const std::string& title,
                                                                    const std::string& message, int sortingoder,
                                                                    bool dismissAfterTapButton,
                                                                    PopoutWindowAlertType type, PopoutAction action,
                                                                    std::string_view style);
    static Ref<WMPopoutController> CreateGemRewardsPopoutAlert(const std::string& title, const std::string& message,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action,
                                                               std::string_view style);
    static Ref<WMPopoutController> CreateForgeUnlockPopoutAlert(const std::string& title, const std::string& message,
                                                                int sortingoder, bool dismissAfterTapButton,
                                                                PopoutWindowAlertType type, PopoutAction action,
                                                                std::string_view style);
    // The amounts are text, so the caller formats them first. They run wood, stone, copper, the
    // order of `woodNumText`, `stoneNumText` and `copperNumText`: "10", "20", "5" stands for 10
    // wood, 20 stone and 5 copper.
    static Ref<WMPopoutController> CreateMaterialRewardsPopoutAlert(
        const std::string& title, const std::string& message, const std::string& woodNum, const std::string& stoneNum,
        const std::string& coppedNum, int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type,
        PopoutAction action, std::string_view style);

    static Ref<WMPopoutController> CreateJobsUnlockPopoutAlert(const std::string& title, const std::string& message,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action,
                                                               std::string_view style);
    static Ref<WMPopoutController> CreateKeysUnlockPopoutAlert(const std::string& title, const std::string& message,
                                                               int sortingoder, bool dismissAfterTapButton,
                                                               PopoutWindowAlertType type, PopoutAction action,
                                                               std::string_view style);
    static Ref<WMPopoutController> CreateVipPurchasePopoutAlert(const std::string& title, const std::string& message,
                                                                int sortingoder, bool dismissAfterTapButton,
                                                                PopoutWindowAlertType type, PopoutAction action,
                                                                std::string_view style);
    // Takes no style, so the caller has no say in the template, unlike with
    // CreateVipPurchasePopoutAlert.
    static Ref<WMPopoutController> CreateVipStorePurchasePopoutAlert(const std::string& title,
                                                                     const std::string& message, int sortingoder,
                                                                     bool dismissAfterTapButton,
                                                                     PopoutWindowAlertType type, PopoutAction action);
    /// Without the equipment picture while the build hides equipment.
    static Ref<WMPopoutController> CreateNoviceGiftPurchasePopoutAlert(const std::string& title,
                                                                       const std::string& message, int sortingoder,
                                                                       bool dismissAfterTapButton,
                                                                       PopoutWindowAlertType type, PopoutAction action,
                                                                       std::string_view style);
    static Ref<WMPopoutController> CreateDailyNoviceGiftPurchasePopoutAlert(
        const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
        PopoutWindowAlertType type, PopoutAction action, std::string_view style);
    /// The ad boxes: their message is their own, with the player's tickets below it.
    static Ref<WMPopoutController> PurchasePopoutAds1(const std::string& title, const std::string& message,
                                                      int sortingoder, bool dismissAfterTapButton,
                                                      PopoutWindowAlertType type, PopoutAction action);
    // Keeps the common parameter list although the box supplies its own message, so changing the
    // `message` argument does not change what the player reads.
    static Ref<WMPopoutController> PurchasePopoutAds2(const std::string& title, const std::string& message,
                                                      int sortingoder, bool dismissAfterTapButton,
                                                      PopoutWindowAlertType type, PopoutAction action);
    // The sprite comes first and the displayed name second, the same order as in createGiftBox.
    // Both are strings, so a swap shows up only on screen.
    static Ref<WMPopoutController> CreateNoviceGiftBuySuccessPopoutAlert(
        const std::string& fileName, const std::string& equipName, const std::string& title, const std::string& message,
        int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type, PopoutAction action,
        std::string_view style);
    // The first number counts equipment here, not coins as in CreateNoviceGiftConfirmAlert; gems
    // come second in both.
    static Ref<WMPopoutController> CreateDailyNoviceGiftBuySuccessPopoutAlert(
        int equipNum, int gemNum, const std::string& fileName, const std::string& equipName, const std::string& title,
        const std::string& message, int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type,
        PopoutAction action, std::string_view style);
    // The message is the only text a caller supplies: there is neither a title nor a style to
    // pass.
    static Ref<WMPopoutController> CreateORGif1PopoutAlert(const std::string& message, int sortingoder,
                                                           bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                           PopoutAction action);
    // Nine strings stand in a row, and the compiler cannot tell one from another. Keep them as a
    // sprite with its name, the second sprite with its name, three numbers, and then the title and
    // message.
    static Ref<WMPopoutController> CreateDailySubRewardPopoutAlert(
        const std::string& fileName, const std::string& equipName, const std::string& fileName2,
        const std::string& equipName2, const std::string& num1, const std::string& num2, const std::string& num3,
        const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
        PopoutWindowAlertType type, PopoutAction action, std::string_view style);
    static Ref<WMPopoutController> RatePopout(const std::string& title, const std::string& message, int sortingoder,
                                              bool dismissAfterTapButton, PopoutWindowAlertType type,
                                              PopoutAction action);
    static Ref<WMPopoutController> FeedbackPopout(const std::string& title, const std::string& message, int sortingoder,
                                                  bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                  PopoutAction action);

    // Instance operations.

    void Setup(const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
               PopoutWindowAlertType type, PopoutAction action, bool needMagnify);
    // The toast's counterpart of Setup. It has no `needMagnify`, and neither does ShowMsgFlow, so
    // that choice exists for boxes alone.
    void SetupMsgFlow(const std::string& title, const std::string& message, int sortingoder, bool dismissAfterTapButton,
                      PopoutWindowAlertType type, PopoutAction action);
    // Takes the order and the magnify choice as arguments, the same two that Setup receives, so a
    // direct caller has to repeat the values meant for this box.
    void Show(int sortingoder, bool needMagnify);
    void ShowMsgFlow(int sortingoder);
    // The three tap handlers match OnConfirm, OnConfirm2 and OnCancel. None of them takes an
    // argument, so which handler a button is wired to decides what the callback hears.
    void ConfirmTapped();
    void Confirm2Tapped();
    void CancelTapped();
    // The general form of the three handlers above, for a caller that already holds the action
    // value.
    void ButtonTappedWithAction(PopoutWindowAlertActionType action);
    /// Starts the closing, once.
    void StartDismiss();

    /// The wait of a box that closes by itself, and of a toast, for a message.
    static float dismissDelay(std::string_view message);
    // Static, with the message as its sole argument, so no field of a box enters into the wait.
    // Pass the text that will be shown and not its key, since the key is a different string.
    static float toastDelay(std::string_view message);

private:
    void showTitle(const std::string& title);
    // These overrides are private, yet the engine still reaches them by virtual dispatch through
    // Component. Marking them `override` turns a changed base signature into a compile error
    // instead of a hook that silently stops running.
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    // The two trailing flags are positional: to turn the sound off, a factory must also spell out
    // `needMagnify`, as in `..., action, true, false`. Leaving both out gives a magnified box with
    // sound.
    static Ref<WMPopoutController> createBox(std::string_view path, const std::string& title,
                                             const std::string& message, int sortingoder, bool dismissAfterTapButton,
                                             PopoutWindowAlertType type, PopoutAction action, bool needMagnify = true,
                                             bool sound = true);
    /// A purchase's success box that shows one piece: its sprite and name (the equipment hidden in a debug game).
    static Ref<WMPopoutController> createGiftBox(const std::string& sprite, const std::string& name,
                                                 const std::string& title, const std::string& message, int sortingoder,
                                                 bool dismissAfterTapButton, PopoutWindowAlertType type,
                                                 PopoutAction action, std::string_view style);
    // Takes a message key where the other builders take text, and has no parameter for a caller's
    // message, so the ad factories have nothing to hand theirs to.
    static Ref<WMPopoutController> adsBox(std::string_view path, std::string_view messageKey, const std::string& title,
                                          int sortingoder, bool dismissAfterTapButton, PopoutWindowAlertType type,
                                          PopoutAction action);
    // Has no parameters, so what it depends on, such as `_type` and the button references, must
    // already be in the fields when it is called.
    void applyButtons();
    void fadeIn();
    // Returns a Sequence, as do the three functions below it: the work is spread over time, so
    // code after the start of one must not assume that it has finished.
    Sequence tapSequence(PopoutWindowAlertActionType action);
    Sequence waitAndDismiss(float seconds);
    Sequence Dismiss();
    // Takes its wait as an argument, whereas Dismiss has none; a box that has to wait first goes
    // through waitAndDismiss.
    Sequence DismissMsgFlow(float seconds);
    void finish();

    // Tells toasts from boxes, since the two have separate closing sequences: DismissMsgFlow and
    // Dismiss.
    bool _isToast = false;
    // Closing takes time, so its start and its end are recorded apart. StartDismiss may be called
    // repeatedly, by a tap and by the back key for instance, and must begin only one closing.
    bool _dismissing = false;
    bool _dismissed = false;
    // Holds one sequence at a time: storing another overwrites the handle, and the earlier
    // sequence can no longer be reached through it.
    SequenceHandle _timer;
};

/// Instantiates a template with the current font applied to every text in it.
Ref<Object> InstantiateWithFontCheck(std::string_view path);

/// A short message that fades by itself: the text as it stands, or the key's text in the player's language.
void toast(const std::string& text, int order = WMPopoutController::kDefaultOrder);
// A separate name, because a key and finished text are both strings: passing a key to `toast`
// would show the key itself. Neither function returns the controller or takes a callback; use
// CreatePopoutMessage when either is needed.
void toastKey(std::string_view key, int order = WMPopoutController::kDefaultOrder);

}  // namespace tw
