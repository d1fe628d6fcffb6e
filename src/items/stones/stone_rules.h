#pragma once

#include <vector>

#include "state/records/player.h"

namespace tw::stones {

/// Fifty stones of one kind call one of the seven named knights.
inline constexpr int kSummonCost = 50;
/// What every awake stone breaks down into.
inline constexpr int kAwakeSpark = 10073;
inline constexpr int kFirstAwakeStone = 10025;
inline constexpr int kLastAwakeStone = 10035;

/// The player's flag that says a named knight is owned; the fifth serves three knights.
using OwnedFlag = Field<bool> GDEPlayerData::*;

struct SummonStone {
    int stoneId;
    int knightId;
    OwnedFlag owned;
};

/// The seven summon stones, with their knights and flags.
const std::vector<SummonStone>& summonStones();
/// The stone's entry, or null for any other material.
const SummonStone* summonStoneOf(int stoneId);
bool isAwakeStone(int id);
/// Pieces of the spark that one stone gives: its grade, counted from 1; 0 for any other material.
int awakeYield(int id);
/// The yield of each grade, as the popup keeps it.
std::vector<int> awakeStoneTable();

}  // namespace tw::stones
