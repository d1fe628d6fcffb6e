/*
 * Draws numbers from a single 64-bit counter, so saving and restoring that counter replays or
 * resumes a sequence. Scripted results, while there are some, are handed out first and leave the
 * counter alone. A `SeededRandom` switches the shared generator to a seed for its lifetime, during
 * which scripts are passed over but not used up.
 */
#include "platform/random.h"

#include <algorithm>
#include <random>

namespace tw {
namespace {

// The generator is a counter that steps by an odd constant, put through a scrambler (the SplitMix construction).
constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15;
/// Keeps seed 0 off the scrambler's fixed point. It spells the game's name.
constexpr std::uint64_t kSeedSalt = 0x5461726e7769636b;
constexpr int kFloatBits = 24;

constexpr std::uint64_t scramble(std::uint64_t bits) {
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

template <class T>
T takeFirst(std::vector<T>& queue) {
    const T first = queue.front();
    queue.erase(queue.begin());
    return first;
}

}  // namespace

Random::Random() {
    std::random_device system;
    _state.counter = std::uint64_t{system()} << 32 | system();
}

void Random::seed(int seed) {
    // The cast keeps a negative seed from spreading its sign into the upper half: -1 becomes
    // 0xffffffff.
    _state.counter = scramble(static_cast<std::uint32_t>(seed) ^ kSeedSalt);
}

std::uint64_t Random::next() {
    return scramble(_state.counter += kStep);
}

int Random::range(int from, int to) {
    // An empty range uses up neither a scripted value nor a step of the counter.
    if (from == to) return from;
    if (!_scriptedInts.empty() && _seededScopes == 0) {
        const int scripted = takeFirst(_scriptedInts);
        // Held to what a draw could give, `to` excluded: a scripted 9 becomes 4 in range(0, 5),
        // and a scripted 0 becomes 1 in range(5, 0).
        return from < to ? std::clamp(scripted, from, to - 1) : std::clamp(scripted, to + 1, from);
    }
    // Widened to 64 bits because the distance between two ints can overflow an int.
    const std::uint64_t count = std::abs(std::int64_t{to} - from);
    const auto offset = static_cast<std::int64_t>(next() % count);
    return static_cast<int>(from < to ? from + offset : from - offset);
}

float Random::range(float from, float to) {
    const auto [least, most] = std::minmax(from, to);
    if (!_scriptedFloats.empty() && _seededScopes == 0) return std::clamp(takeFirst(_scriptedFloats), least, most);
    // The top 24 bits over 2^24 - 1 give 0 to 1 with both ends included, so unlike the int version
    // this can return `to`.
    const float fraction = static_cast<float>(next() >> (64 - kFloatBits)) / static_cast<float>((1 << kFloatBits) - 1);
    return std::clamp(from + (to - from) * fraction, least, most);
}

void Random::scriptInts(std::initializer_list<int> results) {
    // Replaces what was left of an earlier script.
    _scriptedInts = results;
}

void Random::scriptFloats(std::initializer_list<float> results) {
    _scriptedFloats = results;
}

SeededRandom::SeededRandom(int seed) : _random(service<Random>()), _before(_random.state()) {
    _random.seed(seed);
    ++_random._seededScopes;
}

SeededRandom::~SeededRandom() {
    // A count rather than a flag, so that scripts stay off until the outermost of nested scopes
    // ends.
    --_random._seededScopes;
    _random.restore(_before);
}

}  // namespace tw
