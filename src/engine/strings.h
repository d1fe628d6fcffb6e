#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Without leading and trailing ASCII white space.
std::string_view trimmed(std::string_view text);
/// Every piece between separators, empty ones too: an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);
/// The pieces between separators, trimmed, without the empty ones.
std::vector<std::string> splitList(std::string_view text, char separator);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace tw
