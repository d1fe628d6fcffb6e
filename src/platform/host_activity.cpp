#include "platform/host_activity.h"

namespace tw {

void HostActivity::call(const std::string& method, std::vector<std::string> arguments) {
    _calls.push_back({method, std::move(arguments)});
}

}  // namespace tw
