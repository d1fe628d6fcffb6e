#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/helpers/table_rows.h"

namespace tw {

struct GDETargetData;

/// The rules of targets, the kingdom level, the sign-up and achievements, apart from the panels that show them.
namespace goals {

/// A table's "mission" cell: "kind,id,number", where the number is the goal.
struct Mission {
    std::string kind;
    int id = 0;
    int number = 0;
};
Mission parseMission(std::string_view cell);

/// A "target" or "mainTarget" row by id, or null.
const TableRow* targetRow(int id);
const TableRow* mainTargetRow(int id);
/// The main quest in force: the stored id, 1 when none was ever set.
int currentMainTargetId();

/// Progress of a target: its own count, or for the "items" kinds what the records say now (castle level, best
/// level, wood mine level, whether a material trade was made).
int targetProgress(const GDETargetData& target, const Mission& mission);
bool targetDone(const GDETargetData& target, const TableRow& row);
/// A delivery ("material" or "potion") is measured by what the bag holds, and a claim hands that over.
bool deliversItems(const Mission& mission);
void deliverItems(const Mission& mission);
/// A target's description: its key with the thing's name as {0} and the goal as {1}.
std::string missionText(const std::string& key, const Mission& mission);
/// Whether the mission is done by hiring knights, of any kind, rarity or career.
bool asksForHires(const Mission& mission);
/// Whether any open target has reached its goal.
bool anyTargetDone();

/// The kingdom level change for a best level: the whole steps of 20 levels between the best level and 20 levels a
/// kingdom level, toward zero; 0 while they lie within 20 of each other.
int kingdomLevelStep(int bestLevel, int kingdomLv);
inline constexpr int kGemsPerKingdomLevel = 10;
/// From this shown level on, each kingdom level also gives wisdom potions.
inline constexpr int kPotionFromShownLevel = 10;
inline constexpr int kKingdomPotionId = 10092;

/// One day's reward of the seven-day sign-up.
struct SignUpReward {
    int kind = 0;  // a `SignUpType`
    int amount = 0;
};
inline constexpr int kSignUpDays = 7;
const std::vector<SignUpReward>& signUpRewards();
/// Which day of the seven (0 to 6) a claim made now pays, from the days already claimed in this round.
int signUpDayIndex(int claimedDays);
/// At a new day today's claim opens again, and a round of seven that was finished starts over. Answers whether
/// today's reward is still to be taken.
bool refreshSignUpDay();

/// The achievement rows' ids in the order the list shows them: ready to claim first, then in progress, then the
/// received ones; table order within each.
struct AchievementState {
    int id = 0;
    bool finished = false;
    bool received = false;
};
std::vector<int> achievementOrder(const std::vector<AchievementState>& states);

}  // namespace goals
}  // namespace tw
