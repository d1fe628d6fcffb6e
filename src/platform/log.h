#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <vector>

namespace tw {

/// The game's diagnostic lines. An error is a defect in the game, not a mishap such as a full disk: errors are kept so
/// that a test or a scripted play can fail on them.
class Log {
public:
    enum class Level { Info, Warning, Error, Silent };

    void write(Level level, const std::string& line);
    /// Hands over the errors logged since the last call.
    std::vector<std::string> takeErrors();

    /// Lines of this level and above go to standard error.
    Level printFrom = Level::Warning;

private:
    /// Lines may come from a thread that works beside the game's.
    std::mutex _mutex;
    std::vector<std::string> _errors;
};

/// Writes to the running game's log, or to the log that this thread was given.
void logLine(Log::Level level, const std::string& line);
/// Gives this thread a log of its own to write to, or none again: a thread that works beside the game's does not look
/// the game's services up, which the game's thread may be changing meanwhile.
void logOnThisThreadTo(Log* log);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine(Log::Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(Log::Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine(Log::Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tw
