/*
 * Holds the arithmetic of the gold jobs: income, cap, price, the credit for elapsed time and the
 * clock text. It touches no saved state, so callers pass in what is stored and save what comes
 * back.
 */
#include "town/jobs/job_rules.h"

#include <algorithm>
#include <cstdio>

namespace tw::jobs {

const JobKind& kind(int index) {
    // An index out of range takes the nearest job, so -1 reads the first.
    return kJobKinds[static_cast<std::size_t>(std::clamp(index, 0, kJobCount - 1))];
}

Number goldPerTick(int index, int level, int goldRatio) {
    const Number perLevel = Number(kind(index).goldPerTick) * static_cast<float>(goldRatio);
    return level >= 1 ? perLevel * static_cast<float>(level) : perLevel;
}

Number cap(int index, int level) {
    const Number perLevel = Number(kind(index).baseCap) * kCapFactor;
    return level >= 1 ? perLevel * static_cast<float>(level) : perLevel;
}

std::int64_t upgradePrice(int index, int level) {
    // Widened to 64 bits before multiplying, so a high price cannot overflow an int.
    return std::int64_t{kind(index).unlockPrice} * (level + 1);
}

Credit credit(const Number& stored, DateTime start, DateTime now, int tickSeconds, const Number& perTick,
              const Number& capAtLevel) {
    // Keeps the divisions below from dividing by zero.
    const int tick = std::max(tickSeconds, 1);
    const auto seconds = static_cast<std::int64_t>((now - start).totalSeconds());
    const std::int64_t ticks = seconds / tick;
    const std::int64_t rest = seconds % tick;
    Credit out;
    // With 10-second ticks, 25 elapsed seconds pay 2 ticks, move the start by 20 and leave 5 to
    // wait. The start moves on even at the cap, so time spent full is not paid later.
    out.start = start.addSeconds(static_cast<double>(ticks * tick));
    // A factor of 0 or below pays nothing, so a clock set back never lowers the gold.
    const Number sum = stored + perTick * static_cast<float>(ticks);
    out.gold = sum > capAtLevel ? capAtLevel : sum;
    if (out.gold < Number::Zero) out.gold = Number::Zero;
    out.remainSeconds = rest > 0 ? static_cast<int>(tick - rest) : tick;
    return out;
}

std::string clockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    // 3725 seconds gives 01:02:05.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace tw::jobs
