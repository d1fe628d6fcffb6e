#pragma once

#include <string>

namespace tw {

/// The game's analytics calls, sent to the running game's analytics service.
class AFHelper {
public:
    static void trackEvent(const std::string& name, const std::string& label);
    /// The attribution event: nothing is attributed.
    static void trackRichEvent(const std::string& /*eventName*/) {}
    /// A battle level was entered: its start, and the event "level" followed by the level.
    static void trackLevel(int level);
};

}  // namespace tw
