#pragma once

#include <string>
#include <string_view>

namespace tw {

/// The most characters that the name box of the first start takes.
inline constexpr int kKingdomNameLongest = 200;

/// The kingdom name as every screen shows it, ready for a text that obeys tags: tags in it are shown, and a name longer
/// than the name box takes (one from a save made elsewhere) is cut after its last whole grapheme cluster within that
/// length. The record keeps the name as it came.
std::string shownKingdomName(std::string_view name);

}  // namespace tw
