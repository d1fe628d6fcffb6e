#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/component.h"

namespace tw {

class Toast;

/// Handlers that scene buttons may call: share a screenshot of the screen, rate, the maker's pages, and a message
/// when a purchase succeeds. The screenshot is taken when the component starts.
class UIButtonTapped : public Component {
public:
    static constexpr char kScreenshotName[] = "screenshot.png";

    Ref<Toast> toast;
    std::filesystem::path filename;
    /// Settings of the maker's: the product that sharing points to, the page to rate, and three social pages.
    std::string shareLink;
    std::string rateLink;
    std::string weiboPage;
    std::string twitterPage;
    std::string facebookPage;

    void CaptureScreenshot();
    void ShareButtonTapped();
    void ShowCrossPromotion();
    void RateAppButtonTapped();
    void WeiboButtonTapped();
    void TwitterButtonTapped();
    void FacebookButtonTapped();
    void ProductPurchaseSuccess(const std::string& message);
    void PlayVideoButtonTapped();
    void RemoveAdButtonTapped();
    void RestorePurchasesButtonTapped();
    void PayButtonTapped();
    void LeadboardButtonTapped();
    void CommitScoreButtonTapped();
    void GetPermissionButtonTapped() {}
    void UmengButtonTest() {}

private:
    void start() override;
    Sequence takeScreenshot();
};

}  // namespace tw
