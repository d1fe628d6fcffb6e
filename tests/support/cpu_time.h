#pragma once

#include <time.h>

#include <chrono>

namespace tw {

/// The processor time this thread has used. A bound on work measured with it holds on a loaded machine too, where the
/// wall clock also counts the time that other processes were given.
inline std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace tw
