/*
 * Cuts text at a separator, trims its ends and swaps substrings; the list variant splits first,
 * then drops whatever trims to nothing.
 */
#include "engine/strings.h"

namespace tw {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string> splitList(std::string_view text, char separator) {
    std::vector<std::string> items;
    for (const std::string& piece : split(text, separator)) {
        if (const std::string_view item = trimmed(piece); !item.empty()) items.emplace_back(item);
    }
    return items;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position, and the loop would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains `from` ends too:
    // "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace tw
