#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

// Rich text is text with `<color=green>`, `<color=#rrggbb>` or `<color=#rrggbbaa>` ... `</color>`, which may nest.
// Anything else in angle brackets is shown as it stands.

namespace tw {

struct RichCharacter {
    char32_t character;
    /// Nothing outside all tags.
    std::optional<Color> color;
};

/// The characters that are shown.
std::vector<RichCharacter> parseRichText(std::string_view text);
/// What is shown, without tags.
std::string plainText(std::string_view text);
/// How many characters are shown.
int visibleLength(std::string_view text);
/// The first `count` shown characters with their tags whole and closed: a typewriter's text so far.
std::string richPrefix(std::string_view text, int count);
/// A text that shows as it stands inside rich text: for what a player wrote.
std::string escapeRichText(std::string_view text);

}  // namespace tw
