#include "platform/analytics.h"

#include <algorithm>

namespace tw {

void Analytics::start(const std::string& /*key*/, const std::string& channel) {
    // The key is a credential: it is neither kept nor logged.
    _started = true;
    _channel = channel;
}

void Analytics::event(const std::string& name, const std::string& label) {
    _events.push_back({name, label});
}

void Analytics::levelStart(const std::string& level) {
    _levels.push_back(level);
}

int Analytics::count(const std::string& name, const std::string& label) const {
    return static_cast<int>(std::count_if(_events.begin(), _events.end(), [&](const Event& event) {
        return event.name == name && event.label == label;
    }));
}

}  // namespace tw
