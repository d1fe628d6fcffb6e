/*
 * Keeps the subscription, the month card and the reward days in the saved settings, and works out
 * gold amounts. Days are stored as day stamps and compared with the game's clock through
 * daysSinceDayStamp. Setting the state and stamping the purchase day are separate calls, and
 * resumeSubscirbe relies on both.
 */
#include "data/subscription.h"

#include <cmath>
#include <cstdint>

#include "core/game_manager.h"
#include "data/area_access.h"
#include "engine/math/arithmetic.h"
#include "platform/log.h"

namespace tw {
namespace {

constexpr int kDoubleCoinOn = 1;
constexpr int kBaseCoin = 5000;
constexpr float kCoinPower = 1.8f;

DateTime now() {
    return area::manager().getMyCurrTime();
}

}  // namespace

int daysSinceDayStamp(std::string_view stamp, DateTime now) {
    if (stamp.empty()) return 0;
    const DateTime since = DateTime::parseExact(stamp, DateTime::kDayPattern).value_or(DateTime());
    // A stamp of 10 January read on 12 January at 15:00 gives 2. A stamp of 12 January read on 10
    // January at 15:00 gives -1, so callers that want a distance take the absolute value.
    return (now - since).days();
}

bool DataSubscription::GetSubscibeState() {
    return area::settings().isSubscibe() == 1;
}
bool DataSubscription::GetVIPMonthCardState() {
    return area::settings().VIPMonthCard() == 1;
}

// The three effects change together: the flag, the third speed and the gold rate. The rate lives
// in the game manager, not in the settings.
void DataSubscription::SetSubscibeState(bool isSub) {
    GDESettingData& settings = area::settings();
    settings.isSubscibe(isSub ? 1 : 0);
    settings.isSpeed3ModeEnabled(isSub);
    BXGameManager::Instance().goldRate = isSub ? 2 : 1;
}

void DataSubscription::SetVIPMonthCardState(bool isSub) {
    area::settings().VIPMonthCard(isSub ? 1 : 0);
}

void DataSubscription::saveSubscribeBuyTime() {
    area::settings().SubscribeBuyTime(now().dayStamp());
}

void DataSubscription::resumeSubscirbe() {
    const int days = daysSinceDayStamp(area::settings().SubscribeBuyTime(), now());
    // Day 30 still counts and day 31 ends it. An empty stamp gives 0 days and ends nothing, while
    // an unreadable one lies so far back that it does.
    if (std::abs(days) >= kSubscriptionEndsAfterDays) SetSubscibeState(false);
}

void DataSubscription::SaveSubscribedCheckTime() {
    area::settings().lastSubscribedWeeklyCheckTime(now().dayStamp());
}

int DataSubscription::GetDaysSinceLastSubStateCheck() {
    return std::abs(daysSinceDayStamp(area::settings().lastSubscribedWeeklyCheckTime(), now()));
}

void DataSubscription::SaveSubscribedWeeklyRewardTime() {
    area::settings().lastSubscribedWeeklyRewardTime(now().dayStamp());
}

int DataSubscription::GetDaysSinceLastWeeklyReward() {
    const std::string& stamp = area::settings().lastSubscribedWeeklyRewardTime();
    logInfo("lastRewardTime:{}", stamp);
    return daysSinceDayStamp(stamp, now());
}

void DataSubscription::SaveSubscribedDailyRewardTime() {
    area::settings().lastSubscribedDailyRewardTime(now().dayStamp());
}

// Asking also claims: a second call on the same day returns false, so call it only when the reward
// will be given.
bool DataSubscription::GetDaysSinceLastDailyReward() {
    const std::string today = now().dayStamp();
    if (area::settings().lastSubscribedDailyRewardTime() == today) return false;
    area::settings().lastSubscribedDailyRewardTime(today);
    return true;
}

int DataSubscription::SaveMonthlyClearTime() {
    GDEPlayerData& player = area::player();
    player.lastClearPurchaseTime(now().dayStamp());
    player.monthlyPurchaseNum(0);
    return 0;
}

void DataSubscription::UpdateMonthlyPurchasenum(int addNum) {
    area::player().monthlyPurchaseNum.add(addNum);
}

int DataCoinRules::getDoubleCoinRatio() {
    GDESettingData& settings = area::settings();
    if (settings.doubleCoinState() != kDoubleCoinOn) return 1;
    const bool adsOnly = BXGameManager::Instance().channelType == ChannelType::ADSONLY;
    const double period = adsOnly ? kDoubleCoinSecondsAdsOnly : kDoubleCoinSeconds;
    // A stamp that does not read counts as a period long over.
    const std::optional<DateTime> start = DateTime::parseExact(settings.doubleCoinStartTime(), DateTime::kStampPattern);
    if (start && (now() - *start).totalSeconds() < period) return 2;
    // The query itself closes a finished period, so later calls return at the first test.
    settings.doubleCoinState(0);
    return 1;
}

Number dynamicCoin(int sumMaxPassLevel) {
    // The integer division comes first, so levels 100 to 109 earn the same: 10 × 30 = 300, 300 ^
    // 1.8 is about 28762, plus 5000. Levels below 10 earn 5000.
    const int steps = wrappingMultiply(sumMaxPassLevel / 10, 30);
    // A best level so high that the steps wrap below zero has no power: it earns the base alone.
    const float power = steps > 0 ? std::pow(static_cast<float>(steps), kCoinPower) : 0.0f;
    const auto amount = static_cast<std::int64_t>(power) + kBaseCoin;
    return Number(std::to_string(amount));
}

Number DataCoinRules::DynamicCoin() {
    return dynamicCoin(area::player().SumMaxPassLevel());
}

Number DataCoinRules::DynamicCoin(int gem) {
    if (gem <= 0) return {};
    // Gems act as a percentage: 50 give half the dynamic coin, 250 give two and a half times it.
    return DynamicCoin() * (static_cast<float>(gem) / 100);
}

}  // namespace tw
