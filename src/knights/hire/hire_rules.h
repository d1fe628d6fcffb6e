#pragma once

#include <array>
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
/// A uniform exp in the band of the career's highest hire grade.
Number drawExp(int maxUnlockLv);
/// The rarity weights of a slot of this knight level under a castle of this level.
std::array<float, 5> slotRarityWeights(int level, int castleLevel, bool openingTutorialDone);
/// The rarity weights of the rare hires: 3 for the daily hire, any other value for the better gem hire.
std::array<float, 5> rareRarityWeights(int rarity);
/// A rarity from 1 to 5 drawn by weights.
int drawRarity(const std::array<float, 5>& weights);

/// 20 a level up to level 5, else by the stats, plus a bonus by star.
Number buyPriceGold(const Number& hp, const Number& mp, const Number& atk, const Number& mgDamage, int rate, int lv,
                    int star);
/// Hours, minutes and seconds, two digits each.
std::string countdownText(float seconds);
/// The skill names of a career for a star.
std::vector<std::string> skillsOf(int career, int star);

}  // namespace hire
}  // namespace tw
