/*
 * Answers the taps of scene buttons and keeps a screenshot ready for sharing. On start it runs a
 * sequence that captures the screen at the end of the frame and stores the path in filename, which
 * the share button later passes on. The page buttons hand their link fields to the device
 * unchanged, and purchase messages go to a toast that is either set in the scene or found through
 * the canvas.
 */
#include "ui/widgets/template_buttons.h"

#include "engine/render/display.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "services/online/external_manager.h"
#include "services/online/vs_cross_promo_panel.h"
#include "ui/widgets/full_screen_dialog.h"

namespace tw {

TW_COMPONENT(UIButtonTapped) {
    TW_OPTIONAL(toast);
    TW_FIELD(shareLink);
    TW_FIELD(rateLink);
    TW_FIELD(weiboPage);
    TW_FIELD(twitterPage);
    TW_FIELD(facebookPage);
    TW_OPERATION(ShareButtonTapped);
    TW_OPERATION(ShowCrossPromotion);
    TW_OPERATION(RateAppButtonTapped);
    TW_OPERATION(WeiboButtonTapped);
    TW_OPERATION(TwitterButtonTapped);
    TW_OPERATION(FacebookButtonTapped);
    TW_OPERATION(ProductPurchaseSuccess);
    TW_OPERATION(PlayVideoButtonTapped);
    TW_OPERATION(RemoveAdButtonTapped);
    TW_OPERATION(RestorePurchasesButtonTapped);
    TW_OPERATION(PayButtonTapped);
    TW_OPERATION(LeadboardButtonTapped);
    TW_OPERATION(CommitScoreButtonTapped);
    TW_OPERATION(GetPermissionButtonTapped);
    TW_OPERATION(UmengButtonTest);
}

void UIButtonTapped::start() {
    run(takeScreenshot());
    if (!toast) {
        // A toast set in the scene takes precedence. If the tagged canvas is missing or carries
        // none, toast stays empty and purchase messages are not shown.
        if (const Ref<Object> canvas = scenes().findByTag("canvas")) toast = canvas->get<Toast>();
    }
}

Sequence UIButtonTapped::takeScreenshot() {
    // The capture waits until the frame is finished, so that the picture holds what was drawn in
    // it.
    co_await endOfFrame();
    CaptureScreenshot();
}

void UIButtonTapped::CaptureScreenshot() {
    try {
        const std::string png = service<Display>().capture().encodePng();
        // The path is set only after capture and encoding have worked; if either throws, filename
        // stays as it was. The exception ends here with a warning, so a missing picture does not
        // disturb the scene.
        filename = service<LaunchOptions>().dataDir / kScreenshotName;
        service<FileSystem>().replace(filename, png);
    } catch (const std::exception& error) {
        logWarning("no screenshot: {}", error.what());
    }
}

// Sharing goes through the host's share sheet, which this build does not have; the shot is kept for it.
void UIButtonTapped::ShareButtonTapped() {
    logInfo("分享按钮点击了");
    // The manager is looked up on this same object; without one the tap is only logged.
    if (const Ref<ExternalManager> share = object().get<ExternalManager>())
        share->ShareApp(shareLink, filename.string());
}

void UIButtonTapped::ShowCrossPromotion() {
    // There may be no panel at the moment, and the tap then does nothing.
    if (const Ref<VSCrossPromoPanel> dialog = VSCrossPromoPanel::instance()) dialog->Show();
}

void UIButtonTapped::RateAppButtonTapped() {
    logInfo("评价按钮点击了");
    service<Device>().openUrl(rateLink);
}

void UIButtonTapped::WeiboButtonTapped() {
    service<Device>().openUrl(weiboPage);
}

void UIButtonTapped::TwitterButtonTapped() {
    service<Device>().openUrl(twitterPage);
}

void UIButtonTapped::FacebookButtonTapped() {
    service<Device>().openUrl(facebookPage);
}

void UIButtonTapped::ProductPurchaseSuccess(const std::string& message) {
    // The toast's own object serves as the parent, so the message appears beneath it in the scene
    // tree.
    if (toast) toast->ShowToastUI(message, Ref<Object>(toast->object()));
}

void UIButtonTapped::PlayVideoButtonTapped() {
    logInfo("广告按钮点击了");
}

void UIButtonTapped::RemoveAdButtonTapped() {
    logInfo("去除广告按钮点击了");
}

void UIButtonTapped::RestorePurchasesButtonTapped() {
    logInfo("恢复购买按钮点击了");
}

void UIButtonTapped::PayButtonTapped() {
    logInfo("购买按钮点击了");
}

void UIButtonTapped::LeadboardButtonTapped() {
    logInfo("排行榜按钮点击了");
}

void UIButtonTapped::CommitScoreButtonTapped() {
    logInfo("提交分数榜按钮点击了");
}

}  // namespace tw
