#include "services/online/eh_privacy.h"

#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "state/records/settings.h"
#include "ui/settings/shared_records.h"

namespace tw {

TW_COMPONENT(EHPrivacy) {
    TW_OPTIONAL(privacyText);
    TW_FIELD(linkColor);
}

std::string EHPrivacy::noticeText(std::string text, const std::string& color) {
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
    if (privacyText) privacyText->setText(noticeText(T("privacyInfo"), linkColor));
}

}  // namespace tw
