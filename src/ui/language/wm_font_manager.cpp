/*
 * Loads the font of the current language and puts it on texts. CheckLanguage fills the shared
 * state (path, font, outline flag and mode), and applyFont reads that state for each text,
 * whichever entry point was called. For a new scene, FontChange runs as a coroutine while a caller
 * polls CheckFont; the two meet in isCurrentSceneFontReady and progress. The other entry points
 * work at once and run CheckLanguage only when no font is loaded yet.
 */
#include "ui/language/wm_font_manager.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {
namespace {

constexpr float kProgressStep = 0.01f;
constexpr int kTextsPerPercent = 100;

struct Slot {
    Ref<WMFontManager> instance;
};

}  // namespace

TW_COMPONENT(WMFontManager) {
    TW_FIELD(ENFontPath);
    TW_FIELD(CNSFontPath);
    TW_FIELD(CNTFontPath);
}

TW_COMPONENT(TextPositionAdaptive) {
    TW_FIELD(CN_Offset);
    TW_FIELD(EN_Offset);
}

Ref<WMFontManager> WMFontManager::Instance() {
    return service<Slot>().instance;
}

WMFontManager& WMFontManager::Ensure() {
    if (const Ref<WMFontManager> manager = Instance()) return *manager;
    const Ref<WMFontManager> manager = Object::create("FontManager")->add<WMFontManager>();
    manager->Init();
    return *manager;
}

void WMFontManager::Init() {
    service<Slot>().instance = this;
    object().surviveSceneChanges();
}

// A second manager destroys its whole object, not just the component. If this one is already
// registered, nothing happens.
void WMFontManager::wake() {
    if (!Instance()) {
        Init();
    } else if (Instance().get() != this) {
        object().destroy();
    }
}

bool WMFontManager::CheckFont() {
    if (isCurrentSceneFontReady) {
        isCurrentSceneFontReady = false;
        // Back to 0 for the next scene; with the flag cleared as well, one finished pass is
        // reported once.
        progress = 0;
        return true;
    }
    // The language is read again on each poll until the pass has made its first step. From then on
    // it stays fixed, so the rest of the pass uses one font.
    if (progress <= 0) CheckLanguage();
    return false;
}

void WMFontManager::CheckLanguage() {
    const std::string_view language = currentLanguage();
    if (language == kEnglishLanguage) {
        currentPath = ENFontPath;
        needOutline = false;
    } else if (language == kChineseTraditional) {
        currentPath = CNTFontPath;
        needOutline = true;
    } else if (language == kChineseSimplified) {
        currentPath = CNSFontPath;
        needOutline = true;
    }
    currentFont = Font::load(currentPath);
    mode = LanguageControl::GetLanguage(language);
}

void WMFontManager::applyFont(Text& text) {
    // Comes first so that a fixed text is spared the position offset too.
    if (text.object().tag == tags::FontFixation) return;
    if (currentFont) text.font = *currentFont;
    if (currentPath != ENFontPath) text.fontStyle = FontStyle::Normal;
    if (const Ref<TextPositionAdaptive> adaptive = text.object().get<TextPositionAdaptive>()) adaptive->Adjust(mode);
    if (needOutline) {
        // The width is a minimum: an outline of 0.5 grows to 1.2, while one of 2 stays at 2. The
        // colour turns black either way.
        text.outline = std::max(text.outline, kOutlineWidth);
        text.outlineColor = Color::rgb(0x000000);
    }
}

void WMFontManager::applyBelow(Object& root) {
    if (!currentFont) CheckLanguage();
    for (const Ref<Text>& text : root.allInChildren<Text>(Search::All)) applyFont(*text);
}

void WMFontManager::CheckPrefabFont(Object& root) {
    applyBelow(root);
}

void WMFontManager::CheckWindowFont(Object& root) {
    applyBelow(root);
    // The mark replaces the tag the panel had; CheckPrefabFont does the same work and leaves the
    // tag alone.
    root.tag = tags::FontChecked;
}

void WMFontManager::CheckSingleFont(Text& text) {
    if (!currentFont) CheckLanguage();
    applyFont(text);
    text.object().tag = tags::FontChecked;
}

// The roots are taken by value because the coroutine outlives the call that started it. Texts are
// gathered first, then changed one a frame.
Sequence WMFontManager::FontChange(std::vector<Ref<Object>> roots) {
    logInfo("startFontRefresh");
    std::vector<Ref<Text>> texts;
    for (const Ref<Object>& root : roots) {
        if (!root) continue;
        for (const Ref<Text>& text : root->allInChildren<Text>(Search::All)) {
            if (text->object().tag == tags::Top) texts.push_back(text);
        }
    }
    if (texts.empty()) {
        // With no texts there is nothing to wait for, so the pass counts as ended at once and the
        // next CheckFont returns true.
        isCurrentSceneFontReady = true;
        logInfo("Scene not exsit Text");
        co_return;
    }
    int counter = 0;
    // Whole-number division: 250 texts give 2, so every second text adds 0.01 to progress. Below
    // 100 texts it gives 0 and each text is a step.
    const auto percent = static_cast<float>(static_cast<int>(texts.size()) / kTextsPerPercent);
    if (!currentFont) currentFont = Font::load(currentPath);
    for (const Ref<Text>& text : texts) {
        // Frames go by between texts, so one gathered earlier may be gone by its turn.
        if (!text) continue;
        applyFont(*text);
        ++counter;
        if (static_cast<float>(counter) >= percent) {
            counter = 0;
            progress += kProgressStep;
        }
        co_await endOfFrame();
    }
    isCurrentSceneFontReady = true;
    logInfo("FontRefresh{}Count{}", isCurrentSceneFontReady, texts.size());
}

void TextPositionAdaptive::Adjust(LanguageMode mode) {
    // Stored on the first call only. From x = 10 with an offset of 5, every call gives 15; adding
    // to the current position would give 20 on the second. Both Chinese modes use CN_Offset.
    if (!_origin) _origin = object().anchoredPosition;
    object().anchoredPosition = *_origin + (mode == LanguageMode::ENGLISH ? EN_Offset : CN_Offset);
}

}  // namespace tw
