/*
 * Looks texts up in the localization service on every call, so nothing here goes stale when the
 * language changes, and builds labels on that lookup.
 */
#include "core/translate.h"

#include "engine/text/localization.h"
#include "platform/services.h"

namespace tw {

std::string_view currentLanguage() {
    return service<Localization>().language();
}

std::string T(std::string_view key) {
    std::string text = service<Localization>().translate(std::string(key));
    // A term left empty shows its key, as a missing one does.
    return text.empty() ? std::string(key) : text;
}

std::string labelled(const std::string& label, const std::string& value) {
    std::string colon = T("LABEL_COLON");
    // With a colon text of ": " the label "Castle" and no value give "Castle:", without a trailing
    // space.
    if (value.empty()) {
        while (!colon.empty() && colon.back() == ' ') colon.pop_back();
        return label + colon;
    }
    return label + colon + value;
}

std::string formatTexts(std::string_view pattern, std::initializer_list<std::string> texts) {
    return fillPlaceholders(pattern, texts);
}

}  // namespace tw
