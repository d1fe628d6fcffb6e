#pragma once

#include <string>
#include <vector>

namespace tw {

/// The phone application that hosts the game in a partner's build, called by method name. On the desktop there is
/// no host: this stand-in keeps each call, and answers none.
class HostActivity {
public:
    struct Call {
        std::string method;
        std::vector<std::string> arguments;
    };

    virtual ~HostActivity() = default;

    /// Whether a host is there to be called.
    bool reachable = true;

    virtual void call(const std::string& method, std::vector<std::string> arguments);
    const std::vector<Call>& calls() const { return _calls; }

private:
    std::vector<Call> _calls;
};

}  // namespace tw
