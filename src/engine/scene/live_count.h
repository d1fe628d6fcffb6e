#pragma once

#include <atomic>

namespace tw {

/// A member that counts the live instances of its holder, so that a test can see that what a scene made is gone after
/// it. Copies count too; assignment changes nothing.
template <class Holder>
class LiveCount {
public:
    LiveCount() { ++_live; }
    LiveCount(const LiveCount&) { ++_live; }
    LiveCount& operator=(const LiveCount&) { return *this; }
    ~LiveCount() { --_live; }

    static long live() { return _live; }

private:
    static inline std::atomic<long> _live = 0;
};

}  // namespace tw
