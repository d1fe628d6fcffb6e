#pragma once

#include <string>
#include <vector>

namespace tw {

/// Where the game's analytics events go. This one sends nothing anywhere: it keeps what it was told, which is what
/// tests and scripted plays read, and a build with a real sink replaces it.
class Analytics {
public:
    struct Event {
        std::string name;
        std::string label;
    };

    virtual ~Analytics() = default;

    /// Once a launch, with the application's key and its sales channel.
    virtual void start(const std::string& key, const std::string& channel);
    virtual void event(const std::string& name, const std::string& label);
    /// A battle level was entered.
    virtual void levelStart(const std::string& level);

    bool started() const { return _started; }
    const std::string& channel() const { return _channel; }
    const std::vector<Event>& events() const { return _events; }
    const std::vector<std::string>& levelsStarted() const { return _levels; }
    /// How many events of that name and label were sent.
    int count(const std::string& name, const std::string& label) const;

private:
    bool _started = false;
    std::string _channel;
    std::vector<Event> _events;
    std::vector<std::string> _levels;
};

}  // namespace tw
