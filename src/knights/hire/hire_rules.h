#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/stats/stats.h"
#include "core/number.h"

namespace tw {

/// The tavern's draws and prices, apart from the panels that show them.
namespace hire {

inline constexpr int kEmployerSlots = 9;
inline constexpr int kRefreshSeconds = 600;
inline constexpr int kGemRefreshPrice = 2;
/// Until the first hire an opening tops the coins up to this.
inline constexpr int kFirstUseCoins = 1000;
inline constexpr int kIdsPerRarity = 20000;
inline constexpr int kIdsPerCareer = 100000;

/// The knights' id block of a career number: the Assassin and the Pugilist come after the reserved codes.
int careerCode(int career);
/// The career number of an id's block, with 23 and 24 as Assassin and Pugilist.
int careerOfCode(int code);
/// The careers to draw from; with none open the Soldier alone, so a draw always has one.
std::vector<int> drawableCareers(std::vector<int> careers);
/// career code x 100000 + draw, where 0 stands for "no knight" and so becomes 1.
int knightId(int career, int draw);
/// A uniform id in the rarity's block.
int drawKnightId(int career, int rarity);
/// The `step`th other knight of `id`'s career and rarity block, on a fixed walk through the block: a new face for a
/// seat whose name is taken, which leaves the game's generator where it was.
int neighbourKnightId(int id, int step);
/// `drawn`, or the first of its neighbours whose name is not among `taken`; after a bounded walk the last one tried.
/// Without `nameOf` the drawn id stands.
int knightIdApart(int drawn, const std::vector<std::string>& taken, const std::function<std::string(int)>& nameOf);
/// A uniform exp in the band of the career's highest hire grade.
Number drawExp(int maxUnlockLv);
/// The rarity weights of a slot of this knight level under a castle of this level.
std::array<float, 5> slotRarityWeights(int level, int castleLevel, bool openingTutorialDone);
/// The rarity weights of the rare hires: 3 for the daily hire, any other value for the better gem hire.
std::array<float, 5> rareRarityWeights(int rarity);
/// A rarity from 1 to 5 drawn by weights.
int drawRarity(const std::array<float, 5>& weights);

// The rare hires.
inline constexpr int kRare345Gems = 120;
inline constexpr int kRare5Gems = 200;
inline constexpr int kTenHireGems = 800;
inline constexpr int kTenFiveStarGems = 1888;
inline constexpr int kTenHireSize = 10;
/// The ten five-star hire gives one knight a star-up when a draw below this falls on its position.
inline constexpr int kLuckyDraws = 30;

/// A knight that a hire drew and has yet to store.
struct DrawnKnight {
    int id = 0;
    int rarity = 1;
    Number exp;
    int starUps = 0;
};

/// The ten knights of a ten-knight hire, in position order. The plain hire draws 3 to 5 stars with one position forced
/// to five; the five-star hire draws only five stars, with one star-up at a lucky position. `maxCareerLv` gives a
/// career's highest hire grade, which bounds its exp.
std::vector<DrawnKnight> drawTenKnights(const std::vector<int>& careers, bool allFiveStar,
                                        const std::function<int(int)>& maxCareerLv,
                                        const std::function<std::string(int)>& nameOf = {});

// The diamond knights.
inline constexpr int kDiaOneMedals = 18;
inline constexpr int kDiaTenMedals = 160;
inline constexpr int kStreakDays = 7;
inline constexpr int kDiaMinStar = 6;
/// The kingdom level, as shown, from which the panel opens.
inline constexpr int kDiaKingdomLevel = 22;
inline constexpr int kDiaIdsFrom = 80000;
inline constexpr int kDiaIdsTo = 100000;

/// Star-ups of a bought diamond knight, alone and in a ten, by the roster's best star.
inline int diaSingleStarUps(int maxStar) {
    return std::max(1, maxStar - 9);
}
inline int diaTenStarUps(int maxStar) {
    return std::max(1, maxStar - 7);
}
/// The star whose exp cap a diamond knight starts with; the free knight of a full streak matches the best star.
inline int diaExpStar(int maxStar, bool streakKnight) {
    return streakKnight ? maxStar - 1 : diaSingleStarUps(maxStar) + 4;
}
inline int diaStarUps(int maxStar, bool streakKnight) {
    return streakKnight ? maxStar - 5 : diaSingleStarUps(maxStar);
}
/// The stored streak as it stands today: an unfinished streak whose last input is older than yesterday is broken, and
/// a count above a full streak reads as full.
int streakCount(int stored, const std::string& lastInput, const std::string& today, const std::string& yesterday);
/// Whether an energy input may be made now.
inline bool canInputEnergy(int count, const std::string& lastInput, const std::string& today) {
    return count < kStreakDays && lastInput != today;
}

// The half-hour tavern.
inline constexpr int kHalfHourGemRefresh = 10;
/// The half hour of a time as "yyyyMMddHH" and "00" or "30".
std::string halfHourStamp(int year, int month, int day, int hour, int minute);
/// The minute of the next draw after a draw of this stamp: 30 after a draw on the hour, else 0.
int nextHalfHourMinute(const std::string& stamp);
/// The countdown to the next draw minute, "mm:ss", from the current minute and second.
std::string halfHourCountdown(int minute, int second, int nextMinute);
/// The exp band of a rarity under a castle of this level, as [low, high) clipped by the castle's cap; an empty range
/// leaves the low end.
struct ExpRange {
    int low = 0;
    int high = 0;
};
ExpRange castleExpRange(int rarity, int castleLevel);

/// 20 a level up to level 5, else by the stats, plus a bonus by star.
Number buyPriceGold(const Number& hp, const Number& mp, const Number& atk, const Number& mgDamage, int rate, int lv,
                    int star);
/// Hours, minutes and seconds, two digits each.
std::string countdownText(float seconds);
/// The skill names of a career for a star.
std::vector<std::string> skillsOf(int career, int star);

}  // namespace hire
}  // namespace tw
