#pragma once

namespace tw::statues {

inline constexpr int kStatues = 10;
inline constexpr int kBigStatue = 0;
inline constexpr int kBigMaxLevel = 5;
/// Each level of the big statue lets the small ones rise ten levels more.
inline constexpr int kSmallLevelsPerBigLevel = 10;
inline constexpr int kNormalChance = 75;
inline constexpr int kSpecialChance = 35;
inline constexpr int kNormalBonus = 10;
inline constexpr int kSpecialBonus = 20;
inline constexpr int kBonusPerLevel = 5;

int smallMaxLevel(int bigLevel);
/// Gems to unlock statue `index`; the first six come unlocked.
int unlockPrice(int index);
/// Crystals to raise the big statue from `level`.
int bigPrice(int level);
/// Crystals to raise a small statue from `level`, and the chance that it rises.
int levelUpPrice(int level);
float levelUpChance(int level);
/// The first bonus of an activation.
int basicPercent(bool special);
/// What a small statue adds to the all-buff percent, activation and levels together.
int addPercent(int upLv, bool special);
/// Whether a draw in [0, 100) activates the statue.
bool activates(int draw, bool special);

}  // namespace tw::statues
