#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/scene/ref.h"

namespace tw {

/// A list of listeners, bound in a layout (`onTap="closeBtnTapped"`) or added in code, and run in order.
///
/// Each listener has an owner and is dropped when that is gone, so a lambda may capture its owner's `this`.
class EventBase {
public:
    void addListener(const Tracked& owner, std::function<void(const std::any&)> listener);
    void clear() { _listeners.clear(); }
    bool empty() const { return _listeners.empty(); }

protected:
    void raise(const std::any& value) const;

private:
    struct Listener {
        Lifeline owner;
        std::function<void(const std::any&)> call;
    };
    std::vector<Listener> _listeners;
};

class Event : public EventBase {
public:
    void add(const Tracked& owner, std::function<void()> listener);
    void operator()() const { raise({}); }
};

/// An event with a value, which a bound operation receives unless the layout gives it an argument of its own.
template <class T>
class EventOf : public EventBase {
public:
    void add(const Tracked& owner, std::function<void(T)> listener) {
        addListener(owner, [listener](const std::any& value) { listener(std::any_cast<T>(value)); });
    }
    void operator()(T value) const { raise(std::any(std::move(value))); }
};

}  // namespace tw
