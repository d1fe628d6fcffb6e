/*
 * Records calls to the host and queues its answers until the game takes them; a login answer is
 * queued before `call` returns.
 */
#include "platform/host_activity.h"

#include <utility>

namespace tw {

void HostActivity::call(const std::string& method, std::vector<std::string> arguments) {
    _calls.push_back({method, std::move(arguments)});
    if (method == "loginBtnTapped" && reachable) send("KTLoginSuccess", partnerUserId);
}

void HostActivity::send(std::string method, std::string argument) {
    _messages.push_back({std::move(method), std::move(argument)});
}

std::vector<HostActivity::Message> HostActivity::takeMessages() {
    // Leaves the queue empty, so each message is handed over once.
    return std::exchange(_messages, {});
}

}  // namespace tw
