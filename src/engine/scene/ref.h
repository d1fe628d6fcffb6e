#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace tw {

/// A shared flag that says whether something still exists. It outlives its subject for as long as anyone holds it.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : _state(other._state) {
        if (_state) ++_state->holders;
    }
    Lifeline(Lifeline&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~Lifeline() {
        if (_state) release();
    }

    bool alive() const { return _state && _state->alive; }

private:
    friend class Tracked;
    struct State {
        unsigned holders = 1;
        bool alive = true;
    };
    void release();

    State* _state = nullptr;
};

/// The base of everything that a `Ref` can point to.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const Lifeline& lifeline() const { return _lifeline; }

protected:
    Tracked() { _lifeline._state = new Lifeline::State; }
    ~Tracked() { expire(); }
    /// Makes every handle test false from now on.
    void expire() { _lifeline._state->alive = false; }

private:
    Lifeline _lifeline;
};

[[noreturn]] void throwDeadHandle(const std::type_info& pointerType, bool wasSet);

/// A weak handle. It tests false when empty or once its target is gone, and throws if followed then. It may be
/// declared, copied and tested where T is only forward-declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _lifeline = target->lifeline();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    /// Null when there is no target. Never keep the pointer across a frame or a wait.
    T* get() const { return _lifeline.alive() ? _target : nullptr; }
    explicit operator bool() const { return _lifeline.alive(); }
    /// Whether it was given a target, which may be gone since. Where an empty handle means something of its own, a
    /// handle to a destroyed target is a fault and must not be taken for an empty one.
    bool wasSet() const { return _target != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_lifeline.alive()) throwDeadHandle(typeid(T*), _target != nullptr);
        return _target;
    }
    /// The same target as a derived type, or an empty handle.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(get());
    }

    /// All empty and dead handles are equal.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* _target = nullptr;
    Lifeline _lifeline;
};

}  // namespace tw
