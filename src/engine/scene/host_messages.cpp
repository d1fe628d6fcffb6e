/*
 * Collects messages from any thread under a lock and delivers them on the game's thread when a
 * frame begins.
 */
#include "engine/scene/host_messages.h"

#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace tw {

void HostMessages::post(std::string objectName, std::string operation, std::string argument) {
    const std::scoped_lock held(_lock);
    _waiting.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void HostMessages::beginFrame() {
    std::vector<Message> due;
    {
        const std::scoped_lock held(_lock);
        // Taking the whole list frees the lock before delivery, so a receiver may post again; that
        // message waits for the next frame.
        due.swap(_waiting);
    }
    for (const Message& message : due) {
        if (const Ref<Object> receiver = scenes().findByName(message.object)) {
            receiver->send(message.operation, std::any(message.argument));
        }
    }
}

}  // namespace tw
