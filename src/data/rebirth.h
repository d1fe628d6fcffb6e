#pragma once

#include <string>

namespace tw {

/// What a rebirth gives up: the run's gold, knight growth and town, unless a special tool keeps that part. The roster,
/// stars, equipment, relics, gems and the other currencies stay.
class DataRebirth {
public:
    void resetPlayerData();
    void resetKnightsToLevel1();
    /// Mines and jobs, buildings and career unlocks, the forge, and always the council's targets and members.
    void clearBuildings();

    /// Keeps only the knights that share an id with the three (six in the debug switch) strongest. Nothing calls it.
    void clearKnights();
    /// Of the order-th strongest knight (1 is the strongest); 0 or "0|0|0|0|0" past the roster's end.
    int getHeroOwnedByPower(int order);
    int getHeroStarNumUpgradeTimesByPower(int order);
    std::string getHeroPotionAddStrByPower(int order);
    void clearKnightsOwnedKeepThree(int h1Id, int h2Id, int h3Id);
    void clearKnightsOwnedKeepSix(int h1Id, int h2Id, int h3Id, int h4Id, int h5Id, int h6Id);

    void clearMaterials();
    void clearPotions();
    /// The pieces that knights wear stay on them.
    void clearEquipments();
};

}  // namespace tw
