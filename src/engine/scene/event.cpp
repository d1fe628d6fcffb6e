/*
 * Keeps listeners with the lifelines of their owners and calls those whose owner is still alive.
 */
#include "engine/scene/event.h"

#include "engine/scene/component.h"

namespace tw {

void EventBase::addListener(const Tracked& owner, std::function<void(const std::any&)> listener) {
    // Dead listeners are removed only here; until then `raise` passes over them.
    std::erase_if(_listeners, [](const Listener& old) { return !old.owner.alive(); });
    _listeners.push_back({owner.lifeline(), std::move(listener)});
}

void EventBase::raise(const std::any& value) const {
    // A listener may replace the listeners.
    for (const Listener& listener : std::vector(_listeners)) {
        // Checked just before each call, since an earlier listener may have ended this owner.
        if (listener.owner.alive()) guarded("event", nullptr, [&] { listener.call(value); });
    }
}

void Event::add(const Tracked& owner, std::function<void()> listener) {
    addListener(owner, [listener = std::move(listener)](const std::any&) { listener(); });
}

}  // namespace tw
