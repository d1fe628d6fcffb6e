#pragma once

#include <string>
#include <vector>

namespace tw {

/// The phone application that hosts the game in a partner's build, called by method name; it answers with messages
/// to the game, by method name too. On the desktop there is no host: this stand-in keeps each call, and answers only
/// the partner's login, which succeeds at once with a local partner account.
class HostActivity {
public:
    struct Call {
        std::string method;
        std::vector<std::string> arguments;
    };

    virtual ~HostActivity() = default;

    /// Whether a host is there to be called.
    bool reachable = true;

    struct Message {
        std::string method;
        std::string argument;
    };

    /// The account that the stand-in's partner login reports.
    std::string partnerUserId = "local-partner";

    virtual void call(const std::string& method, std::vector<std::string> arguments);
    const std::vector<Call>& calls() const { return _calls; }

    /// What the host says to the game, as its own side does: a later frame collects it.
    void send(std::string method, std::string argument = {});
    /// Hands over the messages sent since the last call.
    std::vector<Message> takeMessages();

private:
    std::vector<Call> _calls;
    std::vector<Message> _messages;
};

}  // namespace tw
