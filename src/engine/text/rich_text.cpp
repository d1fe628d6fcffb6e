/*
 * Splits tagged text into shown characters and the colour each one has. Reader does the scanning:
 * it consumes tags before each character and keeps the open colours on a stack, the innermost
 * last. parseRichText runs it to the end, and plainText and visibleLength build on that.
 * richPrefix stops it early and works from what it has left over.
 */
#include "engine/text/rich_text.h"

#include "engine/strings.h"
#include "engine/text/utf8.h"

namespace tw {
namespace {

constexpr std::u32string_view kOpening = U"<color=";
constexpr std::u32string_view kClosing = U"</color>";
/// An invisible character after "<" keeps it from starting a tag.
constexpr std::u32string_view kEscapedBracket = U"<\u2060";

/// Walks a rich text one shown character at a time.
struct Reader {
    // A view into a string that the caller owns, which must outlive the reader.
    std::u32string_view rest;
    std::vector<Color> open;

    std::optional<RichCharacter> next() {
        while (takeTag()) continue;
        if (rest.empty()) return std::nullopt;
        const char32_t character = rest.front();
        // The invisible character goes together with its bracket, so an escaped "<" counts as one
        // shown character.
        rest.remove_prefix(rest.starts_with(kEscapedBracket) ? kEscapedBracket.size() : 1);
        return RichCharacter{character, open.empty() ? std::nullopt : std::optional(open.back())};
    }

    bool takeTag() {
        if (rest.starts_with(kClosing)) {
            // A closing tag with nothing open is still swallowed, not shown.
            if (!open.empty()) open.pop_back();
            rest.remove_prefix(kClosing.size());
            return true;
        }
        if (!rest.starts_with(kOpening)) return false;
        const std::size_t end = rest.find(U'>');
        // Until a tag proves whole and its colour known, `rest` stays untouched, so next then
        // shows the "<" as an ordinary character.
        if (end == rest.npos) return false;
        const std::optional<Color> color =
            Color::parse(encodeUtf8(rest.substr(kOpening.size(), end - kOpening.size())));
        if (!color) return false;
        open.push_back(*color);
        rest.remove_prefix(end + 1);
        return true;
    }
};

}  // namespace

std::vector<RichCharacter> parseRichText(std::string_view text) {
    const std::u32string characters = decodeUtf8(text);
    Reader reader{characters};
    std::vector<RichCharacter> shown;
    while (const std::optional<RichCharacter> next = reader.next()) shown.push_back(*next);
    return shown;
}

std::string plainText(std::string_view text) {
    std::u32string characters;
    for (const RichCharacter& shown : parseRichText(text)) characters += shown.character;
    return encodeUtf8(characters);
}

int visibleLength(std::string_view text) {
    return static_cast<int>(parseRichText(text).size());
}

std::string richPrefix(std::string_view text, int count) {
    const std::u32string characters = decodeUtf8(text);
    Reader reader{characters};
    for (int taken = 0; taken < count && reader.next(); ++taken) continue;
    // What the reader has consumed, tags included. One character of "<color=green>ab</color>"
    // gives "<color=green>a", and the loop below adds the missing closing tag.
    std::u32string prefix = characters.substr(0, characters.size() - reader.rest.size());
    for (std::size_t i = 0; i < reader.open.size(); ++i) prefix += kClosing;
    return encodeUtf8(prefix);
}

std::string escapeRichText(std::string_view text) {
    return replaceAll(std::string(text), "<", encodeUtf8(kEscapedBracket));
}

}  // namespace tw
