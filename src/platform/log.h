#pragma once

#include <fmt/format.h>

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
    std::vector<std::string> _errors;
};

/// Writes to the running game's log.
void logLine(Log::Level level, const std::string& line);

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
