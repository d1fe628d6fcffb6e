/*
 * Maps language names to modes and decides which language the localization service shows. Waking
 * runs AutoLanguage at once, which picks from the build flags and the device, and updateLanguage a
 * second later, which applies the language again. Both passes write the name held by Localization,
 * and Current turns the name in use back into a mode for other code.
 */
#include "ui/language/language_control.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/text/localization.h"
#include "platform/device.h"
#include "platform/log.h"
#include "ui/debug/eh_debug_manager.h"

namespace tw {
namespace {

constexpr float kSecondLook = 1;

}  // namespace

TW_COMPONENT(EHSetupLanguage) {
    TW_OPERATION(setAsCN);
    TW_OPERATION(setAsCNT);
    TW_OPERATION(setAsEN);
}

// The names must match exactly; one in another letter case falls through to English.
LanguageMode LanguageControl::GetLanguage(std::string_view language) {
    if (language == kChineseSimplified) return LanguageMode::CN;
    if (language == kChineseTraditional) return LanguageMode::CNT;
    return LanguageMode::ENGLISH;
}

LanguageMode LanguageControl::Current() {
    return GetLanguage(currentLanguage());
}

void EHSetupLanguage::wake() {
    SetupLanguage();
}

void EHSetupLanguage::SetupLanguage() {
    AutoLanguage();
    after(kSecondLook, [this] { updateLanguage(); });
}

void EHSetupLanguage::AutoLanguage() {
    const BXGameManager& game = BXGameManager::Instance();
    Localization& texts = service<Localization>();
    if (game.DEBUG_CN_VERSION) {
        const std::string native = ZNNativeBridge::CallNative("systemLanguage", "");
        texts.setLanguage(isChinese(service<Device>().systemLanguage) ? kChineseTraditional : kEnglishLanguage);
        // A host that knows better may ask for traditional characters whatever the device says.
        if (native == "ct") texts.setLanguage(kChineseTraditional);
    } else {
        texts.setLanguage(kEnglishLanguage);
        logInfo("Current Language:{}", texts.language());
    }
    // Looked at after both branches so that the test flag wins over either of them, the English
    // one included.
    if (game.DEBUG_TEST_TCN) setAsCNT();
    logInfo("Lanaguage set to{}", texts.language());
}

// In the Chinese build this sets again whatever language is in use by now, so a change made during
// the second is kept, and a name that is none of the three is left alone. In other builds it goes
// back to English, unless the test flag then asks for Traditional.
void EHSetupLanguage::updateLanguage() {
    const BXGameManager& game = BXGameManager::Instance();
    if (game.DEBUG_CN_VERSION) {
        const std::string_view language = currentLanguage();
        if (language == kChineseSimplified) setAsCN();
        if (language == kChineseTraditional) setAsCNT();
        if (language == kEnglishLanguage) setAsEN();
    } else {
        setAsEN();
    }
    if (game.DEBUG_TEST_TCN) setAsCNT();
}

void EHSetupLanguage::setAsCN() {
    setLanguage(kChineseSimplified);
}

void EHSetupLanguage::setAsCNT() {
    setLanguage(kChineseTraditional);
}

void EHSetupLanguage::setAsEN() {
    setLanguage(kEnglishLanguage);
}

// Texts that carry a key follow the language by themselves, so setting it re-localises every one.
void EHSetupLanguage::setLanguage(std::string_view name) {
    service<Localization>().setLanguage(name);
    // Reads the language back rather than printing the name passed in, so the log shows what is
    // really in use.
    logInfo("Current Language:{}", currentLanguage());
}

}  // namespace tw
