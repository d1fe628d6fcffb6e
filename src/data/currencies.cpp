/*
 * Reads and changes the gold, gems, level progress and online time of the single player record.
 * Gold is kept as text, so a change reads it into a Number and writes the result back. Adding or
 * spending posts an event once the record holds the new amount, and gains also feed the
 * achievement counters. The best-level methods first ask the game manager for the current game
 * type, so the same call can reach different counters.
 */
#include "data/currencies.h"

#include <limits>

#include "core/game_manager.h"
#include "data/area_access.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "state/record_store.h"

namespace tw {

using area::manager;
using area::player;
using area::settings;

namespace {

/// Larger amounts are not counted, so that the counter's int holds.
constexpr int kCountedGoldBelow = 1'000'000'000;

// Read anew at each call, so a level is stored under the type that is current at that moment, not
// the one in which the run began.
GameType currentGameType() {
    return BXGameManager::Instance().gameType;
}

}  // namespace

DateTime DataCurrencies::getMyCurrTime() {
    return localNow();
}

Number DataCurrencies::GetCoin() const {
    return Number(player().n_coin());
}

void DataCurrencies::SetCoin(const Number& val) {
    player().n_coin(val.ConvertNumberToString());
}

void DataCurrencies::AddCoin(const Number& val) {
    SetCoin(GetCoin() + val);
    // A gain of 999,999,999 still counts towards the achievement; one of 1,000,000,000 only
    // reaches the gold.
    if (val < Number(kCountedGoldBelow)) manager().addAchievementDataByType("earnGold", val.ConvertNumberToInt());
    area::post("CoinsNumberChanged");
}

void DataCurrencies::AddCoin(int val) {
    AddCoin(Number(val));
}

void DataCurrencies::SubCoin(const Number& val) {
    // Spending leaves the earnGold counter alone, which adds up gains and not the balance.
    SetCoin(GetCoin() - val);
    area::post("CoinsNumberChanged");
}

void DataCurrencies::SubCoin(int val) {
    SubCoin(Number(val));
}

int DataCurrencies::GetGem() const {
    return player().gem();
}

void DataCurrencies::ChangeGem(int val) {
    GDEPlayerData& p = player();
    if (val > 0) manager().addAchievementDataByType("earnGem", val);
    if (val < 0) {
        // The end of the counting period is stored as text; if it cannot be read or has passed,
        // the spending is not counted. Within the period a change of -30 adds 30 to the count.
        const std::optional<DateTime> end = DateTime::parseExact(p.gemConsumEndTime(), DateTime::kStampPattern);
        if (end && *end > getMyCurrTime()) p.playerConsumeGemNum.add(-val);
    }
    p.gem.add(val);
    // Gems are bought with money: they reach the disk at once.
    GDEDataManager::Save();
    // A change of 0 has been saved by now, but is neither logged nor announced.
    if (val == 0) return;
    logInfo("gems changed by {} to {}", val, p.gem());
    area::post("GemsNumberChanged");
}

int DataCurrencies::GetDimension() const {
    return player().dimension();
}

void DataCurrencies::SetDimension(int val) {
    player().dimension(val);
}

int DataCurrencies::getUnlockedChapter() const {
    return player().unlockedChapter();
}

void DataCurrencies::addUnlockedChapter() {
    player().unlockedChapter.add(1);
}

int DataCurrencies::GetNewBestLevel() const {
    return player().newBestLevel();
}

void DataCurrencies::SetNewBestLevel(int val) {
    // Replaying level 12 with a best of 20 leaves 20.
    if (currentGameType() == GameType::Normal && player().newBestLevel() < val) player().newBestLevel(val);
}

int DataCurrencies::GetMaxPassLevel() const {
    // Types other than Hut and Mountain read the normal counter.
    switch (currentGameType()) {
        case GameType::Hut: return player().maxHutPassLevel();
        case GameType::Mountain: return player().maxMountainPassLv();
        default: return player().maxPassLevel();
    }
}

void DataCurrencies::SetMaxPassLevel(int val) {
    GDEPlayerData& p = player();
    switch (currentGameType()) {
        case GameType::Normal:
            p.maxPassLevel(val);
            // maxPassLevel takes any value, lower ones too, while this one only rises: after 50
            // and then 3 they hold 3 and 50.
            if (p.SumMaxPassLevel() < val) p.SumMaxPassLevel(val);
            break;
        case GameType::Hut: p.maxHutPassLevel(val); break;
        case GameType::Mountain: p.maxMountainPassLv(val); break;
        default: break;
    }
}

int DataCurrencies::GetLastPassLevel() const {
    return player().lastPassLevel();
}

void DataCurrencies::SetLastPassLevel(int val) {
    player().lastPassLevel(val);
}

int DataCurrencies::GetPlayerOnlineTime() const {
    return player().onlineTime();
}

void DataCurrencies::ChangePlayerOnlineTime(int val) {
    GDEPlayerData& p = player();
    settings().onlineTimeToday.add(1);
    // The room left is compared before adding, since a signed sum past the limit is undefined. An
    // amount that does not fit is dropped whole: with 10 left, adding 20 changes nothing.
    if (std::numeric_limits<int>::max() - p.onlineTime() >= val) p.onlineTime(p.onlineTime() + val);
    // A negative amount can bring the total below zero, where it is held at 0.
    if (p.onlineTime() < 0) p.onlineTime(0);
}

void DataCurrencies::resetPlayerOnlineTime() {
    player().onlineTime(0);
}

}  // namespace tw
