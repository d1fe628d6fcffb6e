/*
 * Shows the privacy notice until the settings record marks it as read, and puts its coloured text
 * together in code. Init decides whether it is visible, a language change redraws the text, and
 * the two policy operations fade a separate panel in and out.
 */
#include "services/online/eh_privacy.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/settings/shared_records.h"

namespace tw {

TW_COMPONENT(EHPrivacy) {
    TW_OPTIONAL(privacyText);
    TW_FIELD(linkColor);
    TW_OPTIONAL(policyPanel);
    TW_OPERATION(openPolicy);
    TW_OPERATION(closePolicy);
}

std::string EHPrivacy::noticeText(std::string text, const std::string& color) {
    // The search resumes behind the inserted colour, so a colour containing "RGB" could not loop
    // forever. With "#ffd75e", "a RGB b" becomes "a #ffd75e b".
    for (std::size_t at = text.find("RGB"); at != std::string::npos; at = text.find("RGB", at + color.size())) {
        text.replace(at, 3, color);
    }
    return text;
}

void EHPrivacy::Init() {
    if (settingsRecord()->hasReadPrivacy()) {
        object().setActive(false);
        return;
    }
    object().setActive(true);
    drawText();
}

void EHPrivacy::start() {
    onLanguageChange(*this, [this] { drawText(); });
}

void EHPrivacy::drawText() {
    if (privacyText) privacyText->setText(noticeText(T("privacyInfo"), linkColor));
}

void EHPrivacy::openPolicy() {
    if (!policyPanel || policyPanel->activeSelf()) return;
    // The panel's own fade, which the back key closes too.
    UIEffectManager::Instance().showAnimFadeIn(policyPanel);
}

void EHPrivacy::closePolicy() {
    if (policyPanel && policyPanel->activeSelf()) UIEffectManager::Instance().hideAnimFadeOut(policyPanel);
}

}  // namespace tw
