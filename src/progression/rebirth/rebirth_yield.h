#pragma once

#include <cstdint>
#include <string>

#include "core/number.h"

namespace tw {

/// What the yield of a rebirth is made of, read from the records at one moment.
struct RebirthInputs {
    int passLv = 0;
    int castleLevel = 0;
    /// Knights of exactly five stars, and how many of those are at level 60 or more.
    int star5Knights = 0;
    int star5MaxLvKnights = 0;
    int forgePotion = 0;
    Number gold;
    int star5Equipments = 0;
    int unlockedChapter = 0;

    /// The player's values now.
    static RebirthInputs current();
};

/// The elf stones and crystals a rebirth pays, term by term. The panel computes it once, when it opens, and the
/// rebirth pays exactly that.
struct StoneNum {
    static constexpr int CastleLevelZoom = 3;
    static constexpr int KnightNumZoom = 2;
    static constexpr int MaxKnightNumZoom = 1;
    static constexpr int ItemNumZoom = 30;
    static constexpr int GoldNumZoom = 1000000;
    static constexpr int EquipNumZoom = 10;
    static constexpr int CrystalZoom = 10000;
    static constexpr int kGoldTermCap = 100;
    static constexpr int kFreeLevels = 90;

    int CastleLevel = 0;
    int KnightNum = 0;
    int MaxKnightNum = 0;
    int ItemNum = 0;
    /// Informational; gold past the 64-bit range saturates here and the gold term is taken from the big number.
    std::int64_t GoldNum = 0;
    int EquipNum = 0;
    Number TowerLevelStone;
    Number CastleLevelStone;
    Number KnightNumStone;
    Number ItemNumStone;
    Number GoldNumStone;
    Number EquipNumStone;
    Number StoneSumNum;
    Number CrystalNum;
    std::string BillingInfo;
    int passLv = 0;

    void GetData(const RebirthInputs& in);
    int SumZoom() const { return sumZoom(passLv); }

    /// One more for every ten levels past 100; 0 at level 90 and below.
    static int sumZoom(int passLv);
    /// The levels past 90.
    static int towerLevelStone(int passLv);
};

/// Whether a rebirth is open now: from level 500 C + 100, and before the first rebirth only once its tutorial ran.
bool rebirthDoorActive(int passLv, int unlockedChapter, int dimension, int tutReborn);
/// Whether the boss of the unlocked chapter is there to be beaten, so a rebirth now also opens the next chapter.
bool rebirthUnlocksChapter(int newBestLevel, int unlockedChapter);

/// The yield as the breakdown counts it: the same terms, with the gold and the crystals divided in two rounding steps.
struct BreakdownYield {
    int tower = 0;
    int knights = 0;
    int maxLvKnights = 0;
    Number gold;
    int castle = 0;
    int potions = 0;
    int equipment = 0;
    int zoom = 0;
    Number stones;
    Number crystals;

    static BreakdownYield of(const RebirthInputs& in);
};

/// The breakdown panel's text, term by term.
std::string elfStoneBreakdown(const RebirthInputs& in);

}  // namespace tw
