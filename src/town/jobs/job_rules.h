#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number.h"
#include "platform/date_time.h"

namespace tw::jobs {

inline constexpr int kJobCount = 6;
inline constexpr int kMaxLevel = 50;
/// Caps are twice the table's base cap.
inline constexpr float kCapFactor = 2.0f;

/// What sets one gold job apart from the others.
struct JobKind {
    std::string_view titleKey;
    int tickSeconds;
    int unlockPrice;
    int goldPerTick;
    std::string_view baseCap;
};

inline constexpr std::array<JobKind, kJobCount> kJobKinds{{
    {"CleanForest", 10, 20, 3, "50"},
    {"CollectWood", 20, 100, 15, "250"},
    {"MiningStones", 50, 250, 60, "1000"},
    {"MiningMetals", 500, 2000, 1200, "20000"},
    {"RunHost", 2500, 10000, 12000, "500000"},
    {"CityBussiness", 5000, 100000, 120000, "1500000"},
}};

/// The kind of a job index, clamped into the table.
const JobKind& kind(int index);

/// Gold per tick and cap at a level; a locked job (level 0) shows the per-level values.
Number goldPerTick(int index, int level, int goldRatio);
Number cap(int index, int level);
/// The price of going from `level` to `level` + 1.
std::int64_t upgradePrice(int index, int level);

/// What a refresh of an unlocked job makes of its stored state.
struct Credit {
    Number gold;
    /// The start of the tick in progress.
    DateTime start;
    /// Seconds to the end of that tick, in (0, tick].
    int remainSeconds = 0;
};

/// Pays the whole ticks since `start`, up to the cap. Ticks beyond the cap are spent without pay; a clock set back
/// pays nothing and moves the start back by whole ticks, so the stored gold never falls and never passes the cap.
Credit credit(const Number& stored, DateTime start, DateTime now, int tickSeconds, const Number& perTick,
              const Number& capAtLevel);

/// "hh:mm:ss", each part at least two digits.
std::string clockText(int seconds);

}  // namespace tw::jobs
