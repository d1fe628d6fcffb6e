#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace tw {

enum class SystemLanguage { English, Japanese, Korean, Chinese, ChineseSimplified, ChineseTraditional, Other };

constexpr bool isChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

/// The language of a locale name such as "zh_TW.UTF-8".
SystemLanguage languageOfLocale(std::string_view locale);

/// The machine that the game runs on, as a service. This class touches nothing and only notes what was asked of it,
/// which is what tests and scripted plays want; the real game provides a `DesktopDevice` in its place.
class Device {
public:
    Device();
    virtual ~Device() = default;

    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string model = "Unknown";
    /// Two to four numbers joined by dots.
    std::string appVersion;
    std::string packageId = "com.zudedirurivov.tarnwick";

    /// Opens a web or mail address in the player's own program. Any other kind of address is refused.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

    virtual std::string clipboard() const { return _clipboard; }
    virtual void setClipboard(const std::string& text) { _clipboard = text; }

    virtual void setKeepAwake(bool keepAwake) { _keepAwake = keepAwake; }
    bool keepsAwake() const { return _keepAwake; }

protected:
    virtual bool launch(const std::string& /*url*/) { return true; }

private:
    std::vector<std::string> _openedUrls;
    std::string _clipboard;
    bool _keepAwake = false;
};

/// The player's computer. The clipboard and the screen saver need the window to be open.
class DesktopDevice final : public Device {
public:
    DesktopDevice();

    std::string clipboard() const override;
    void setClipboard(const std::string& text) override;
    void setKeepAwake(bool keepAwake) override;

private:
    bool launch(const std::string& url) override;
};

}  // namespace tw
