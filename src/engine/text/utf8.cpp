/*
 * Converts between UTF-8 and whole characters, and measures and cuts text by characters instead of
 * bytes. Reading goes through takeCharacter, which removes at least one byte per call, so the
 * loops over a text end on malformed input too. It needs a text that is not empty, which its
 * callers check first.
 */
#include "engine/text/utf8.h"

#include <algorithm>
#include <bit>

namespace tw {
namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr char32_t kLastCharacter = 0x10ffff;
/// The least character that needs one, two, three and four bytes.
constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
constexpr int kBitsPerTrail = 6;
constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailBits = 0x3f;

bool isSurrogate(char32_t character) {
    return character >= 0xd800 && character <= 0xdfff;
}

char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < kLeast[1]) return lead;
    // The leading ones of the first byte count the bytes of the sequence: 0xe4 has three, so two
    // trail. A stray trail byte has one, which gives 0 and is refused below.
    const std::size_t trails = std::countl_one(lead) - 1;
    if (trails < 1 || trails > 3 || trails > text.size()) return kReplacement;
    char32_t character = lead & (kTrailBits >> trails);
    for (const unsigned char trail : text.substr(0, trails)) {
        // At this point just the lead byte has been removed, so the bytes after it are read
        // afresh: 0xe4 0x41 gives U+FFFD and then "A".
        if ((trail & ~kTrailBits) != kTrailMark) return kReplacement;
        character = character << kBitsPerTrail | (trail & kTrailBits);
    }
    // Refuses longer forms than needed as well: 0xc0 0x80 would decode to 0, which is below the
    // 0x80 that two bytes require.
    if (character < kLeast[trails] || character > kLastCharacter || isSurrogate(character)) return kReplacement;
    text.remove_prefix(trails);
    return character;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    static constexpr unsigned kLeadMarks[] = {0, 0xc0, 0xe0, 0xf0};
    std::string text;
    for (const char32_t character : characters) {
        // U+20AC is at least 0x800 but below 0x10000, so it gets two trail bytes: 0xe2 0x82 0xac.
        auto trails = std::ranges::upper_bound(kLeast, character) - std::begin(kLeast) - 1;
        text += static_cast<char>(kLeadMarks[trails] | character >> (trails * kBitsPerTrail));
        while (trails-- > 0)
            text += static_cast<char>(kTrailMark | (character >> (trails * kBitsPerTrail) & kTrailBits));
    }
    return text;
}

int characterCount(std::string_view text) {
    return static_cast<int>(decodeUtf8(text).size());
}

int utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += takeCharacter(text) >= kLeast[3] ? 2 : 1;
    return length;
}

std::string substringByCharacters(std::string_view text, int first, int count) {
    const std::u32string characters = decodeUtf8(text);
    // Clamped because substr throws when the start lies past the end. Such a start now gives an
    // empty text, and a negative one counts as 0.
    const int start = std::clamp(first, 0, static_cast<int>(characters.size()));
    return encodeUtf8(characters.substr(start, count < 0 ? std::u32string::npos : count));
}

}  // namespace tw
