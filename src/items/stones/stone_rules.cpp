/*
 * Answers questions about two groups of stones from constants: the summon stones through a fixed
 * table scanned by id, the awake stones through an id range in which the position gives the yield.
 */
#include "items/stones/stone_rules.h"

#include <algorithm>

namespace tw::stones {

const std::vector<SummonStone>& summonStones() {
    static const std::vector<SummonStone> stones = {
        {10068, 10000001, &GDEPlayerData::rareKnight1Owned}, {10069, 10000002, &GDEPlayerData::rareKnight2Owned},
        {10070, 10000003, &GDEPlayerData::rareKnight3Owned}, {10071, 10000004, &GDEPlayerData::rareKnight4Owned},
        {10072, 10000005, &GDEPlayerData::rareKnight5Owned}, {10079, 10000006, &GDEPlayerData::rareKnight5Owned},
        {10074, 10000007, &GDEPlayerData::rareKnight5Owned},
    };
    return stones;
}

const SummonStone* summonStoneOf(int stoneId) {
    const auto& stones = summonStones();
    const auto found = std::ranges::find(stones, stoneId, &SummonStone::stoneId);
    // The pointer leads into the static table, so it stays valid until the program ends.
    return found == stones.end() ? nullptr : &*found;
}

bool isAwakeStone(int id) {
    return id >= kFirstAwakeStone && id <= kLastAwakeStone;
}

std::vector<int> awakeStoneTable() {
    std::vector<int> table;
    for (int grade = 1; grade <= kLastAwakeStone - kFirstAwakeStone + 1; ++grade) table.push_back(grade);
    return table;
}

int awakeYield(int id) {
    // 10027 lies two past the first id, so it reads index 2 and yields 3; the range check has to
    // come before the index.
    return isAwakeStone(id) ? awakeStoneTable()[id - kFirstAwakeStone] : 0;
}

}  // namespace tw::stones
