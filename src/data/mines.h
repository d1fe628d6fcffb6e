#pragma once

#include <optional>

#include "platform/date_time.h"

namespace tw {

/// Seconds of offline production from the stamp to now, at most eight hours. A stamp that is not the general
/// date-and-time text (every new save holds "19700101000000") and a clock set back before it both give 0.
int offlineSeconds(std::string_view stamp, DateTime now);

/// The wood, stone and copper mines: their levels, their stocks, the production speeds and the three knights of each
/// mine's dispatch team. A dispatched knight has state 2.
class DataMines {
public:
    static constexpr int kMaxOfflineBonusHours = 8;

    int getWoodNum();
    int getStoneNum();
    int getCopperNum();
    /// A change that would pass the int maximum is dropped; nothing stops a stock below 0.
    void changeWoodNum(int val);
    void changeStoneNum(int val);
    void changeCopperNum(int val);

    int getWoodMineLv();
    int getStoneMineLv();
    int getCopperMineLv();
    void upgradeWoodMineLv();
    void upgradeStoneMineLv();
    void upgradeCopperMineLv();

    /// A mine yields its level each second once the best passed level reaches its gate.
    int getWoodMineSpeed();
    int getStoneMineSpeed();
    int getCopperMineSpeed();

    int getMaxOfflineBonusHours();
    int getOfflineSeconds();

    /// Into place index of the team of the mine chosen on screen.
    void addToDispatchTeam(int index, int hashcode);
    void addHeroToWoodTeam(int index, int hashcode);
    void addHeroToStoneTeam(int index, int hashcode);
    void addHeroToCopperTeam(int index, int hashcode);
    /// Empties the first place that holds the knight.
    void removeHeroFromWoodTeam(int hashcode);
    void removeHeroFromStoneTeam(int hashcode);
    void removeHeroFromCopperTeam(int hashcode);
};

/// A stock after a change, or the stock unchanged when the change would pass the int maximum.
int guardedStock(int stock, int change);

}  // namespace tw
