#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

/// Where the grapheme cluster that starts at `from` ends: what a reader takes for one character, such as a letter with
/// the marks that go on it, a flag of two regional indicators, a Hangul syllable written in jamo, emoji joined by
/// zero-width joiners, or a carriage return with its line feed. These are Unicode's extended clusters but for the rare
/// prepended marks and the Indic conjunct rule, with the pictographs that joiners join taken by whole blocks.
std::size_t graphemeEnd(std::u32string_view characters, std::size_t from);

/// The text cut after its last whole grapheme cluster within `longest` characters; a text no longer than that is
/// returned as it is.
std::string cutAtGrapheme(std::string_view text, std::size_t longest);

}  // namespace tw
