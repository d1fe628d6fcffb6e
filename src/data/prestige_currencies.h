#pragma once

#include <string>

#include "core/enums.h"
#include "core/number.h"

namespace tw {

/// Elf stones and crystals (the rebirth's currencies), medals (for diamond knights), essence (for upgrades) and ad
/// tickets, each of which stands in for one video; holding 50 tickets turns forced ads off for good. No balance goes
/// below zero: callers test it first.
class DataPrestigeCurrencies {
public:
    static constexpr int kTicketsToSkipAds = 50;

    Number getElfStoneNum();
    void addElfStoneNum(const Number& val);
    void subElfStoneNum(const Number& val);

    Number getCrystalNum();
    void addCrystalNum(const Number& val);
    void subCrystalNum(const Number& val);
    /// The sign is dropped: −5 takes 5.
    void subCrystalNum(int val);

    Number getMedalNum();
    void addMedalNum(const Number& val);
    void subMedalNum(const Number& val);
    void subMedalNum(int val);

    Number getEssenceNum();
    void addEssenceNum(const Number& val);
    void subEssenceNum(const Number& val);
    void subEssenceNum(int val);

    int getAdsTicketsNum();
    void changeAdsTicketsNum(int val);

    std::string GetParvoAdsUnitByType(AdsRewardType type);
};

}  // namespace tw
