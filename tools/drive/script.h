#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// A command that cannot be read or that failed.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of one line of a script, taken from the front. Double quotes keep spaces, with \" \\ and \n inside them,
/// and a word that starts with # begins a comment. Everything throws `DriveError`.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view line);

    bool empty() const { return _next == _words.size(); }
    /// Takes the next word if it is this one.
    bool accept(std::string_view keyword);
    /// `what` names the argument in a message.
    std::string word(std::string_view what);
    float number(std::string_view what);
    /// All remaining words, at least one, with a space between them.
    std::string rest(std::string_view what);
    /// Fails if any word is left.
    void end() const;

private:
    std::vector<std::string> _words;
    std::size_t _next = 0;
};

}  // namespace tw
