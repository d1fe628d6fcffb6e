/*
 * Reads and changes the balances of the prestige currencies, which are stored in the player record
 * as big-number text. Each change runs the same way: the text is parsed into a Number, the amount
 * is added or subtracted, and the result is written back as text, with a notice for elf stones and
 * crystals. Ad tickets are a plain int with their own floor and a lasting effect on the ad
 * settings. The subtractions test no balance, so the caller must check that the amount is covered.
 */
#include "data/prestige_currencies.h"

#include "data/area_access.h"

namespace tw {
namespace {

using BigField = Field<std::string> GDEPlayerData::*;

// Parses the stored text afresh on each call, so the result is a copy and changing it does not
// touch the balance.
Number read(BigField field) {
    return Number((area::player().*field)());
}

// A null notice means a silent change, as for medals and essence: a display of those has to be
// refreshed by whoever makes the change.
void write(BigField field, const Number& value, const char* notice) {
    (area::player().*field)(value.ConvertNumberToString());
    // Posted after the store, so that a listener reading the balance finds the new value.
    if (notice) area::post(notice);
}

/// An int taken as its decimal text, which drops a minus sign.
Number fromIntText(int value) {
    return Number(std::to_string(value));
}

}  // namespace

Number DataPrestigeCurrencies::getElfStoneNum() {
    return read(&GDEPlayerData::n_elfStone);
}
void DataPrestigeCurrencies::addElfStoneNum(const Number& val) {
    write(&GDEPlayerData::n_elfStone, getElfStoneNum() + val, notices::ElfStoneNumberChanged);
}
void DataPrestigeCurrencies::subElfStoneNum(const Number& val) {
    write(&GDEPlayerData::n_elfStone, getElfStoneNum() - val, notices::ElfStoneNumberChanged);
}

Number DataPrestigeCurrencies::getCrystalNum() {
    return read(&GDEPlayerData::n_crystal);
}
void DataPrestigeCurrencies::addCrystalNum(const Number& val) {
    write(&GDEPlayerData::n_crystal, getCrystalNum() + val, notices::CrystalNumberChanged);
}
void DataPrestigeCurrencies::subCrystalNum(const Number& val) {
    write(&GDEPlayerData::n_crystal, getCrystalNum() - val, notices::CrystalNumberChanged);
}
// Turns the int into a Number and hands it to the other overload, so the notice is posted once,
// from there.
void DataPrestigeCurrencies::subCrystalNum(int val) {
    subCrystalNum(fromIntText(val));
}

Number DataPrestigeCurrencies::getMedalNum() {
    return read(&GDEPlayerData::n_medal);
}
void DataPrestigeCurrencies::addMedalNum(const Number& val) {
    write(&GDEPlayerData::n_medal, getMedalNum() + val, nullptr);
}
void DataPrestigeCurrencies::subMedalNum(const Number& val) {
    write(&GDEPlayerData::n_medal, getMedalNum() - val, nullptr);
}
void DataPrestigeCurrencies::subMedalNum(int val) {
    subMedalNum(fromIntText(val));
}

Number DataPrestigeCurrencies::getEssenceNum() {
    return read(&GDEPlayerData::n_essence);
}
void DataPrestigeCurrencies::addEssenceNum(const Number& val) {
    write(&GDEPlayerData::n_essence, getEssenceNum() + val, nullptr);
}
void DataPrestigeCurrencies::subEssenceNum(const Number& val) {
    write(&GDEPlayerData::n_essence, getEssenceNum() - val, nullptr);
}
void DataPrestigeCurrencies::subEssenceNum(int val) {
    subEssenceNum(fromIntText(val));
}

int DataPrestigeCurrencies::getAdsTicketsNum() {
    return area::player().AdsTicketNum();
}

// The change may be negative, to spend tickets. From 48, adding 3 gives 51 and sets the skip flag;
// spending down to 10 later leaves the flag set.
void DataPrestigeCurrencies::changeAdsTicketsNum(int val) {
    GDEPlayerData& player = area::player();
    player.AdsTicketNum.add(val);
    // The skip flag is tested before the floor, and is never cleared.
    if (player.AdsTicketNum() >= kTicketsToSkipAds) area::settings().SkipAllAds(1);
    // Spending 5 from a balance of 2 gives −3, which is stored as 0.
    if (player.AdsTicketNum() < 0) player.AdsTicketNum(0);
}

// Several reward types can share one unit: the three gem types grouped below all return "Gem10". A
// type without a case of its own falls to the default, so a new reward type needs a case here to
// get its own unit.
std::string DataPrestigeCurrencies::GetParvoAdsUnitByType(AdsRewardType type) {
    switch (type) {
        case AdsRewardType::REVIVE: return "REVIVE";
        case AdsRewardType::DOUBLECOIN: return "DOUBLECOIN";
        case AdsRewardType::COIN500: return "COIN500";
        case AdsRewardType::Gem5: return "Gem5";
        case AdsRewardType::CoinGem10: return "ConinGem10";
        case AdsRewardType::Gem10:
        case AdsRewardType::Gem20:
        case AdsRewardType::Gem20Store: return "Gem10";
        case AdsRewardType::KnightsRefresh: return "KnightsRefresh";
        case AdsRewardType::GoodsRefresh: return "GoodsRefresh";
        case AdsRewardType::RandomEquip: return "RandomEquip";
        case AdsRewardType::FreeCoin: return "FreeCoin";
        case AdsRewardType::DoubleAbility: return "DoubleAbility";
        default: return "UpgadeEquip";
    }
}

}  // namespace tw
