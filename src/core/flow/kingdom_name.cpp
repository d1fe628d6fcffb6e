/*
 * Cuts the name before escaping it, so the cut splits no escape.
 */
#include "core/flow/kingdom_name.h"

#include "engine/text/graphemes.h"
#include "engine/text/rich_text.h"

namespace tw {

std::string shownKingdomName(std::string_view name) {
    return escapeRichText(cutAtGrapheme(name, kKingdomNameLongest));
}

}  // namespace tw
