/*
 * Fits scene objects to the current language: keyed texts and their fonts, pictures, visibility
 * and font size. Each component asks LanguageControl::Current() when it needs the language and
 * keeps no copy of it. They act when they start, or on each enabling for the picture, and none of
 * them registers for later changes itself; onLanguageChange is the hook for code that must follow
 * those.
 */
#include "ui/language/language_helpers.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/services.h"
#include "ui/language/language_control.h"

namespace tw {

void onLanguageChange(const Component& owner, std::function<void()> redraw) {
    service<Localization>().changed.add(owner, std::move(redraw));
}

TW_COMPONENT(EHUpdateItems) {
    TW_OPERATION(UpdateItems);
}

TW_COMPONENT(EHImageLanguageHelper) {
    TW_FIELD(sp_CN);
    TW_FIELD(sp_EN);
    TW_FIELD(sp_CNT);
    TW_OPTIONAL(img);
}

TW_COMPONENT(EHEnHelper) {}

TW_COMPONENT(EHFontObjHelper) {
    TW_OPTIONAL(cnTrans);
    TW_OPTIONAL(enTrans);
}

TW_COMPONENT(EHFontSizeHelper) {
    TW_FIELD(fontSizeEN);
}

void EHUpdateItems::UpdateItems() {
    for (const Ref<Text>& text : object().allInChildren<Text>(Search::All)) {
        // Setting a text's own key again makes it look its words up anew. Texts without a key are
        // passed over, since there is nothing to look up.
        if (!text->key().empty()) text->setKey(text->key());
    }
    const BXGameManager& game = BXGameManager::Instance();
    if (!game.DEBUG_ENABLE_TCN || LanguageControl::Current() != LanguageMode::CNT) return;
    const std::optional<Font> traditional = BXGameManager::getDefaultFont();
    if (!traditional) return;
    // Only active texts get the font, while the key pass above reaches the inactive ones too.
    for (const Ref<Text>& text : object().allInChildren<Text>(Search::ActiveOnly)) {
        // The plain font is the one whose name, in any case, is "font".
        std::string name(text->font.name());
        // The parameter is an unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "font") text->font = *traditional;
    }
}

void EHImageLanguageHelper::CheckImg() {
    // An image set in the scene wins; otherwise the one on this object is looked up once and kept
    // for later enablings.
    if (!img) img = object().get<Image>();
    if (!img) return;
    switch (LanguageControl::Current()) {
        case LanguageMode::CN: img->setSprite(sp_CN); break;
        case LanguageMode::CNT: img->setSprite(sp_CNT); break;
        case LanguageMode::ENGLISH: img->setSprite(sp_EN); break;
    }
}

// Only ever switches the object off, so going back to Simplified Chinese does not bring it back by
// this method.
void EHEnHelper::refresh() {
    if (LanguageControl::Current() != LanguageMode::CN) object().setActive(false);
}

// Both Chinese modes share cnTrans. The set that is not chosen is left as it stands, and empty
// entries are skipped.
void EHFontObjHelper::refreshState() {
    const bool english = LanguageControl::Current() == LanguageMode::ENGLISH;
    for (const Ref<Object>& shown : english ? enTrans : cnTrans) {
        if (shown) shown->setActive(true);
    }
}

// Under either Chinese mode the text keeps the size it was given in the scene.
void EHFontSizeHelper::resizeFontEN() {
    if (LanguageControl::Current() != LanguageMode::ENGLISH) return;
    if (const Ref<Text> text = object().get<Text>()) text->fontSize = static_cast<float>(fontSizeEN);
}

}  // namespace tw
