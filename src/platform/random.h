#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/services.h"

namespace tw {

/// The game's one source of chance, as a service. It is seeded from the system until someone seeds it.
///
/// A knight's stats are first draws after seeds made from its id, and are never saved: any change to the seeding or to
/// a draw would change every player's knights. A test pins both.
class Random {
public:
    struct State {
        std::uint64_t counter = 0;
    };

    Random();

    void seed(int seed);
    State state() const { return _state; }
    void restore(State state) { _state = state; }

    /// From `from` up to but not including `to`; `from` when they are equal. Counts downwards when `to` is less.
    int range(int from, int to);
    /// From `from` to `to`, both included.
    float range(float from, float to);
    /// From 0 to 1, both included.
    float value() { return range(0.0f, 1.0f); }

    /// For tests: the results of the next draws of that kind, each moved into the range asked for. When they are used
    /// up, the generator takes over again. Draws under a `SeededRandom` pass them by.
    void scriptInts(std::initializer_list<int> results);
    void scriptFloats(std::initializer_list<float> results);

private:
    friend class SeededRandom;

    std::uint64_t next();

    State _state;
    std::vector<int> _scriptedInts;
    std::vector<float> _scriptedFloats;
    int _seededScopes = 0;
};

/// Seeds the game's generator for as long as it lives, then puts back the state from before:
///     const int speed = SeededRandom(id + key)->range(10, 20);
class [[nodiscard]] SeededRandom {
public:
    explicit SeededRandom(int seed);
    ~SeededRandom();
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    Random* operator->() const { return &_random; }

private:
    Random& _random;
    Random::State _before;
};

/// Draws from the running game's generator: ints exclude `to`, floats include it.
inline int randomRange(int from, int to) {
    return service<Random>().range(from, to);
}
inline float randomRange(float from, float to) {
    return service<Random>().range(from, to);
}
/// An index into a list of this size.
inline int randomIndex(std::size_t size) {
    return randomRange(0, static_cast<int>(size));
}

}  // namespace tw
