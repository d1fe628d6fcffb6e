/*
 * Splits a script line into words once, in the constructor, and then hands them out from the
 * front. The taking methods share one index that only moves forward, so a caller reads arguments
 * in order and calls `end` last to refuse leftovers.
 */
#include "drive/script.h"

#include <charconv>

namespace tw {
namespace {

constexpr std::string_view kSpace = " \t\r";

/// Reads from just after the opening quote to just after the closing one.
std::string readQuoted(std::string_view line, std::size_t& at) {
    std::string word;
    for (; at < line.size() && line[at] != '"'; ++at) {
        const bool escaped = line[at] == '\\' && at + 1 < line.size();
        if (escaped) ++at;
        // Only \n changes meaning; after a backslash any other character stands for itself, so \"
        // does not close the quote.
        word += escaped && line[at] == 'n' ? '\n' : line[at];
    }
    if (at++ == line.size()) throw DriveError("a quote is not closed");
    return word;
}

}  // namespace

ScriptLine::ScriptLine(std::string_view line) {
    std::size_t at = line.find_first_not_of(kSpace);
    // A # or a quote counts only where a word starts: `a#b` is one word, while `"a"b` gives two, a
    // and b.
    while (at != line.npos && line[at] != '#') {
        if (line[at] == '"') {
            _words.push_back(readQuoted(line, ++at));
        } else {
            // For the last word `at` becomes npos; `substr` clamps the length and the next search
            // finds nothing, which ends the loop.
            const std::size_t start = std::exchange(at, line.find_first_of(kSpace, at));
            _words.emplace_back(line.substr(start, at - start));
        }
        at = line.find_first_not_of(kSpace, at);
    }
}

bool ScriptLine::accept(std::string_view keyword) {
    if (empty() || _words[_next] != keyword) return false;
    ++_next;
    return true;
}

std::string ScriptLine::word(std::string_view what) {
    if (empty()) throw DriveError(fmt::format("{} is missing", what));
    return _words[_next++];
}

float ScriptLine::number(std::string_view what) {
    const std::string text = word(what);
    float value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a partly read text such as `1.5x`, and also `inf` and `nan`, which `from_chars`
    // accepts.
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) {
        throw DriveError(fmt::format("{} must be a number, not \"{}\"", what, text));
    }
    return value;
}

std::string ScriptLine::rest(std::string_view what) {
    std::string text = word(what);
    while (!empty()) text += ' ' + word(what);
    return text;
}

void ScriptLine::end() const {
    if (!empty()) throw DriveError(fmt::format("\"{}\" is one word too many", _words[_next]));
}

}  // namespace tw
