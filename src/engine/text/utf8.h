#pragma once

#include <string>
#include <string_view>

namespace tw {

/// The characters of a UTF-8 text. Each byte that is not part of one becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);

int characterCount(std::string_view text);
/// The length in UTF-16 units: a character beyond U+FFFF counts twice.
int utf16Length(std::string_view text);
/// Up to `count` characters from the one of index `first`; a negative count takes the rest.
std::string substringByCharacters(std::string_view text, int first, int count = -1);

}  // namespace tw
