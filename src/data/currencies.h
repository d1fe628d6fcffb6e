#pragma once

#include "core/number.h"
#include "platform/date_time.h"

namespace tw {

/// Gold, gems and the progress counters of the player record.
class DataCurrencies {
public:
    /// The time that the game's date rules go by.
    static DateTime getMyCurrTime();

    Number GetCoin() const;
    /// Posts nothing.
    void SetCoin(const Number& val);
    void AddCoin(const Number& val);
    void AddCoin(int val);
    /// Gold stops at zero.
    void SubCoin(const Number& val);
    void SubCoin(int val);

    int GetGem() const;
    /// Gems have no lower bound: callers test the price first. Every call saves at once.
    void ChangeGem(int val);

    int GetDimension() const;
    void SetDimension(int val);
    int getUnlockedChapter() const;
    void addUnlockedChapter();
    int GetNewBestLevel() const;
    /// Only in a normal run, and never lower.
    void SetNewBestLevel(int val);
    /// The best level of the current game type.
    int GetMaxPassLevel() const;
    void SetMaxPassLevel(int val);
    int GetLastPassLevel() const;
    void SetLastPassLevel(int val);

    int GetPlayerOnlineTime() const;
    /// Today's count rises by one a call, whatever the amount.
    void ChangePlayerOnlineTime(int val);
    void resetPlayerOnlineTime();
};

}  // namespace tw
