/*
 * Prints diagnostic lines to standard error and keeps errors for later collection, under one lock
 * per log. A line goes to the log set for the calling thread, or else to the one among the
 * services.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

#include "platform/services.h"

namespace tw {
namespace {

// An error that repeats every frame must not fill the memory of a game left running.
constexpr std::size_t kMostErrorsKept = 100;

const char* labelOf(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        default: return "error";
    }
}

}  // namespace

void Log::write(Level level, const std::string& line) {
    const std::lock_guard lock(_mutex);
    if (level >= printFrom) std::fprintf(stderr, "%s: %s\n", labelOf(level), line.c_str());
    // Kept whatever `printFrom` says, so a silenced log still hands over its errors; the 101st and
    // later are dropped until `takeErrors` empties the list.
    if (level == Level::Error && _errors.size() < kMostErrorsKept) _errors.push_back(line);
}

std::vector<std::string> Log::takeErrors() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

namespace {
// Not owned: the log must outlive its use by this thread.
thread_local Log* threadLog = nullptr;
}  // namespace

void logLine(Log::Level level, const std::string& line) {
    (threadLog ? *threadLog : service<Log>()).write(level, line);
}

void logOnThisThreadTo(Log* log) {
    threadLog = log;
}

}  // namespace tw
