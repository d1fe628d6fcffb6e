#pragma once

#include <string_view>

#include "core/number.h"
#include "platform/date_time.h"

namespace tw {

/// Whole days from a "yyyyMMdd" stamp to now, cut toward zero. An empty stamp counts as now, and one that does not read
/// as the earliest date.
int daysSinceDayStamp(std::string_view stamp, DateTime now);

/// The VIP subscription (double gold, the third speed, daily and weekly rewards, 30 days from its purchase day), the
/// month card, and the day stamps that decide when rewards may come again.
class DataSubscription {
public:
    static constexpr int kSubscriptionEndsAfterDays = 31;

    bool GetSubscibeState();
    bool GetVIPMonthCardState();
    void SetSubscibeState(bool isSub);
    void SetVIPMonthCardState(bool isSub);
    void saveSubscribeBuyTime();
    /// Ends the subscription 31 days or more from its purchase day, either way.
    void resumeSubscirbe();
    void SaveSubscribedCheckTime();
    int GetDaysSinceLastSubStateCheck();
    void SaveSubscribedWeeklyRewardTime();
    int GetDaysSinceLastWeeklyReward();
    void SaveSubscribedDailyRewardTime();
    /// True once a calendar day, and stamps the day.
    bool GetDaysSinceLastDailyReward();
    int SaveMonthlyClearTime();
    void UpdateMonthlyPurchasenum(int addNum);
};

/// Gold that doubles for a while after the double-coin pack, and gold amounts that grow with progress.
class DataCoinRules {
public:
    static constexpr double kDoubleCoinSeconds = 86400;
    static constexpr double kDoubleCoinSecondsAdsOnly = 600;

    int getDoubleCoinRatio();
    /// (best level / 10 × 30) ^ 1.8 + 5000, in single precision.
    Number DynamicCoin();
    Number DynamicCoin(int gem);
};

/// The dynamic coin for a best level.
Number dynamicCoin(int sumMaxPassLevel);

}  // namespace tw
