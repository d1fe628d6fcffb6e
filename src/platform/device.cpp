/*
 * Ties the device service to the desktop through SDL, the environment and `uname`. `openUrl` in
 * the base class checks an address, hands it to the virtual `launch` and records it on success, so
 * both devices share the same rules. `DesktopDevice` reads the language and model once, as it is
 * built, while clipboard calls go to SDL each time.
 */
#include "platform/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log.h"

namespace tw {
namespace {

/// The desktop would just as gladly open a local file or take the text for an option.
bool isSafeToOpen(std::string_view url) {
    const bool known = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    // Compared as unsigned, since the bytes of UTF-8 text would be negative in a signed `char` and
    // be refused as control characters.
    return known && std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

// The first variable that is set and not empty wins, so `LC_ALL` overrides `LANG`.
std::string_view systemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "C";
}

}  // namespace

SystemLanguage languageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8" is cut to "zh_TW" here and to "zh" below; without a separator the whole name
    // stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = locale.substr(0, locale.find('_'));
    if (language == "en" || language == "C" || language == "POSIX") return SystemLanguage::English;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "ko") return SystemLanguage::Korean;
    if (language != "zh") return SystemLanguage::Other;
    if (locale == "zh_CN" || locale == "zh_SG") return SystemLanguage::ChineseSimplified;
    if (locale == "zh_TW" || locale == "zh_HK" || locale == "zh_MO") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

Device::Device() : appVersion(TARNWICK_VERSION) {}

bool Device::openUrl(const std::string& url) {
    if (!isSafeToOpen(url) || !launch(url)) {
        logWarning("could not open \"{}\"", url);
        return false;
    }
    _openedUrls.push_back(url);
    return true;
}

DesktopDevice::DesktopDevice() {
    systemLanguage = languageOfLocale(systemLocale());
    // If `uname` fails, the model stays "Unknown".
    if (utsname system{}; uname(&system) == 0) model = fmt::format("{} {}", system.sysname, system.machine);
}

std::string DesktopDevice::clipboard() const {
    // SDL allocates this text, so `SDL_free` must release it, after the return value has copied
    // it.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void DesktopDevice::setClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) logWarning("could not copy to the clipboard: {}", SDL_GetError());
}

void DesktopDevice::setKeepAwake(bool keepAwake) {
    // The base keeps the flag that `keepsAwake` reports.
    Device::setKeepAwake(keepAwake);
    keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool DesktopDevice::launch(const std::string& url) {
    // The address is one argument of the desktop's opener; it never becomes part of a command line.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace tw
