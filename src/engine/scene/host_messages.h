#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace tw {

/// Messages from outside the game (a service's answer, the desktop), which any thread may post. Each reaches the
/// components of the active object of its name at the start of the next frame, on the game's thread, as `send` does:
/// the operation by name, with the text as its argument, or with none when it takes none. No such object is no error.
class HostMessages : public System {
public:
    void post(std::string objectName, std::string operation, std::string argument = {});

    void beginFrame() override;

private:
    struct Message {
        std::string object;
        std::string operation;
        std::string argument;
    };

    std::mutex _lock;
    std::vector<Message> _waiting;
};

}  // namespace tw
