#pragma once

#include "core/enums.h"

namespace tw {

/// The castle's ten buildings and the main castle, whose level follows from the exp that upgrades pay in; and the
/// careers that the buildings open. Prices, caps and the rule that a building stays below the castle are the panel's.
class DataBuildings {
public:
    int getDecoWallLv();
    int getDecoGardenLv();
    int getDecoCongressHallLv();
    int getDecoKnightResidenceLv();
    int getDecoKnightRestaurantLv();
    int getDecoAltarLv();
    int getDecoStableLv();
    int getDecoUtilityRoomLv();
    int getDecoMageHallLv();
    int getDecoTheaterLv();

    /// One level up, and the new level paid into the castle's exp.
    void upgradeDecoWallLv();
    void upgradeDecoGardenLv();
    void upgradeDecoCongressHallLv();
    void upgradeDecoKnightResidenceLv();
    void upgradeDecoKnightRestaurantLv();
    void upgradeDecoAltarLv();
    void upgradeDecoStableLv();
    void upgradeDecoUtilityRoomLv();
    void upgradeDecoMageHallLv();
    void upgradeDecoTheaterLv();

    void addMainCastleExp(int val);
    /// Within the castle's current level; both 0 past the table.
    int getMainCastleNextLevelCurrExp();
    int getMainCastleNextLevelReqExp();

    // Each career's unlock grade: 0 while locked, else the highest rarity at which the tavern hires it.
    int getUnlockedSoldierLv();
    int getUnlockedMageLv();
    int getUnlockedPriestLv();
    int getUnlockedArcherLv();
    int getUnlockedPaladinLv();
    int getUnlockedThiefLv();
    int getUnlockedTrampLv();
    int getUnlockedElfLv();
    int getUnlockedAngelLv();
    void setUnlockedSoldierLv(int lv);
    void setUnlockedMageLv(int lv);
    void setUnlockedPriestLv(int lv);
    void setUnlockedArcherLv(int lv);
    void setUnlockedPaladinLv(int lv);
    void setUnlockedThiefLv(int lv);
    void setUnlockedTrampLv(int lv);
    void setUnlockedElfLv(int lv);
    void setUnlockedAngelLv(int lv);

    bool checkCareerUnlocked(CareerType careerType);
    /// Every building is at least at its required level; 0 requires nothing.
    bool checkCareerUnlockLv(int reqWall, int reqGarden, int reqCongressHall, int reqKnightResidence,
                             int reqKnightRestaurant, int reqAltar, int reqStable, int reqUtilityRoom, int reqMageHall,
                             int reqTheater);

private:
    int getBuildingLv(BXConstants::BuildingType building);
    void upgradeBuilding(BXConstants::BuildingType building);
    int getCareerUnlockLv(CareerType career);
    void setCareerUnlockLv(CareerType career, int lv);
};

}  // namespace tw
