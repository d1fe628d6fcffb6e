/*
 * Covers the manager's rules for currencies, relics, rides, tools, percent bonuses, the
 * subscription and timed double coins. Most tests write a balance, level or stamp into the player
 * or settings records, call the manager and read the result from the records or a getter. Rules
 * that depend on time run against a clock set by the test. Some getters also change state when a
 * period has ended, so the order of calls in those tests matters.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "data/buffs.h"
#include "data/prestige_currencies.h"
#include "data/prestige_goods.h"
#include "data/subscription.h"
#include "platform/clock.h"
#include "rules_fixture.h"

namespace tw {
namespace {

class PrestigeTest : public RulesTest {};

TEST_F(PrestigeTest, BalancesStopAtZeroAndTicketsTurnAdsOffForGood) {
    player().n_elfStone("3");
    manager().subElfStoneNum(Number(5));
    EXPECT_EQ(manager().getElfStoneNum(), Number());
    player().n_crystal("10");
    // The sign of the amount is ignored: taking -5 from 10 leaves 5, not 15.
    manager().subCrystalNum(-5);
    EXPECT_EQ(manager().getCrystalNum(), Number(5));
    manager().addMedalNum(Number(7));
    manager().subMedalNum(2);
    EXPECT_EQ(manager().getMedalNum(), Number(5));

    player().AdsTicketNum(49);
    settings().SkipAllAds(0);
    // The fiftieth ticket turns ads off. Falling back to 49 below does not turn them on again.
    manager().changeAdsTicketsNum(1);
    EXPECT_EQ(settings().SkipAllAds(), 1);
    manager().changeAdsTicketsNum(-1);
    EXPECT_EQ(settings().SkipAllAds(), 1);
    player().AdsTicketNum(1);
    manager().changeAdsTicketsNum(-3);
    EXPECT_EQ(manager().getAdsTicketsNum(), 0);

    EXPECT_EQ(manager().GetParvoAdsUnitByType(AdsRewardType::CoinGem10), "ConinGem10");
    // Unit names cannot be derived from the reward type, and they must match letter for letter as
    // spelt here.
    EXPECT_EQ(manager().GetParvoAdsUnitByType(AdsRewardType::Gem20Store), "Gem10");
    EXPECT_EQ(manager().GetParvoAdsUnitByType(AdsRewardType::LuckyWheel), "UpgadeEquip");
}

TEST_F(PrestigeTest, RelicsRidesAndTools) {
    // Every relic is marked owned first, so the two cleared below are exactly the ones that can be
    // missing.
    for (const RecordRef<GDERelicData>& relic : player().relics()) relic->isOwned(true);
    EXPECT_TRUE(manager().getRelicsNotOwned().empty());
    player().relics()[10]->isOwned(false);
    player().relics()[20]->isOwned(false);
    EXPECT_EQ(manager().getRelicsNotOwned().size(), 2u);
    const int id = player().relics()[10]->id();
    manager().setRelicOwned(id);
    manager().addRelicOwnedLevel(id);
    EXPECT_EQ(player().relics()[10]->upLv(), 1);
    EXPECT_EQ(manager().getRelicsOwned().size(), player().relics().size() - 1);

    using Ride = ride_kinds::RideType;
    manager().setRideOwned(Ride::ride2);
    manager().addRideLevel(Ride::ride2);
    // Being given a ride a second time must not reset its level, which is why the two level gains
    // add up to 2.
    manager().setRideOwned(Ride::ride2);
    manager().addRideLevel(Ride::ride2);
    EXPECT_TRUE(player().ride2()->isOwned());
    EXPECT_EQ(player().ride2()->upLv(), 2);
    EXPECT_EQ(player().ride2()->Key(), "RelicRide2");
    manager().setRideOwned(Ride(7));

    using Tool = special_tools::ToolType;
    player().league()->maxKnightNum(48);
    // Each of the two tools adds three places, from 48 to 54, but the number that may be hired
    // stops at 50.
    manager().setSpecialToolOwned(Tool::addKnightNum);
    manager().setSpecialToolOwned(Tool::addKnightNum);
    EXPECT_EQ(player().addKnightNum(), 2);
    EXPECT_EQ(player().league()->maxKnightNum(), 54);
    EXPECT_EQ(manager().getMaxKnightHireNum(), 50);
    manager().setSpecialToolOwned(Tool::keepForge);
    EXPECT_TRUE(player().keepForge());
    manager().setSpecialToolOwned(Tool(9));
}

TEST_F(PrestigeTest, PercentsAndTempleValues) {
    player().addGoldPerc(15);
    player().allBuffPerc(10);
    // 15 raised by 10 percent is 16.5, read as 16. With no general buff the 15 comes back
    // unchanged.
    EXPECT_EQ(manager().getGoldPerc(), 16);
    player().allBuffPerc(0);
    EXPECT_EQ(manager().getGoldPerc(), 15);
    EXPECT_EQ(scaledPercent(0, 300), 0);
    manager().addHpPerc(-4);
    EXPECT_EQ(manager().getHpPercOrigin(), -4);

    using Temple = DataBuffs::TempleType;
    EXPECT_EQ(manager().propBuffs.at(Temple::Hp), 30);
    // The value consists of a starting part and a step per level: the start plus four steps must
    // come to 40.
    EXPECT_EQ(manager().skillOriginBuffs.at(CareerType::Soldier).at(Temple::Skill1) +
                  4 * manager().skillBuffs.at(CareerType::Soldier).at(Temple::Skill1),
              40);
    EXPECT_EQ(manager().skillBuffs.at(CareerType::Pugilist).at(Temple::Skill3), 15);
    // A career may have no entry, so code that uses at() here without checking first would throw.
    EXPECT_FALSE(manager().skillBuffs.contains(CareerType::Shield));
}

TEST(DayStamps, CountWholeDaysFromAStamp) {
    const DateTime now(2026, 12, 28, 15, 0, 0);
    EXPECT_EQ(daysSinceDayStamp("", now), 0);
    EXPECT_EQ(daysSinceDayStamp("20261128", now), 30);
    EXPECT_EQ(daysSinceDayStamp("20261127", now), 31);
    // From 15:00 on the 28th to midnight on the 30th is 33 hours, or 1.375 days. The fraction is
    // dropped toward zero, which gives -1 and not -2.
    EXPECT_EQ(daysSinceDayStamp("20261230", now), -1);
    // A stamp that cannot be read counts as very old, whereas an empty one counts as today.
    EXPECT_GT(daysSinceDayStamp("garbage", now), 700000);
    EXPECT_GT(daysSinceDayStamp("19700101", now), 6);
}

TEST_F(PrestigeTest, TheSubscriptionEndsAfterThirtyDays) {
    service<Clock>().set(DateTime(2026, 12, 28, 15, 0, 0));
    manager().SetSubscibeState(true);
    EXPECT_TRUE(settings().isSpeed3ModeEnabled());
    EXPECT_EQ(BXGameManager::Instance().goldRate, 2);
    // Exactly thirty days have passed, and the subscription still runs.
    settings().SubscribeBuyTime("20261128");
    manager().resumeSubscirbe();
    EXPECT_TRUE(manager().GetSubscibeState());
    settings().SubscribeBuyTime("19700101");
    manager().resumeSubscirbe();
    EXPECT_FALSE(manager().GetSubscibeState());
    EXPECT_EQ(BXGameManager::Instance().goldRate, 1);

    // The first call answers yes and uses up the day's reward, so the same question gets no the
    // second time. Asking it just to look would cost the player the reward.
    EXPECT_TRUE(manager().GetDaysSinceLastDailyReward());
    EXPECT_FALSE(manager().GetDaysSinceLastDailyReward());
    settings().lastSubscribedWeeklyRewardTime("");
    EXPECT_EQ(manager().GetDaysSinceLastWeeklyReward(), 0);
    manager().SaveSubscribedCheckTime();
    EXPECT_EQ(settings().lastSubscribedWeeklyCheckTime(), "20261228");
    manager().UpdateMonthlyPurchasenum(3);
    EXPECT_EQ(manager().SaveMonthlyClearTime(), 0);
    EXPECT_EQ(player().monthlyPurchaseNum(), 0);
}

TEST_F(PrestigeTest, DoubleCoinLastsItsPeriod) {
    service<Clock>().set(DateTime(2026, 12, 28, 15, 0, 0));
    settings().doubleCoinState(1);
    // On this channel the period is 600 seconds: 599 still doubles, while 600 ends it and clears
    // the state.
    settings().doubleCoinStartTime(localNow().addSeconds(-599).stamp());
    BXGameManager::Instance().channelType = ChannelType::ADSONLY;
    EXPECT_EQ(manager().getDoubleCoinRatio(), 2);
    settings().doubleCoinStartTime(localNow().addSeconds(-600).stamp());
    EXPECT_EQ(manager().getDoubleCoinRatio(), 1);
    EXPECT_EQ(settings().doubleCoinState(), 0);

    BXGameManager::Instance().channelType = ChannelType::GP;
    // The expiry above reset the state, so it is turned on again for the channel with the 24-hour
    // period.
    settings().doubleCoinState(1);
    settings().doubleCoinStartTime(localNow().addHours(-23).stamp());
    EXPECT_EQ(manager().getDoubleCoinRatio(), 2);
    // A start two hours ahead of the clock still counts as running.
    settings().doubleCoinStartTime(localNow().addHours(2).stamp());
    EXPECT_EQ(manager().getDoubleCoinRatio(), 2);
    settings().doubleCoinStartTime(localNow().addHours(-24).stamp());
    EXPECT_EQ(manager().getDoubleCoinRatio(), 1);
}

TEST(DynamicCoin, GrowsWithTheBestLevelInSinglePrecision) {
    // Levels below 10 share the base of 5000. The larger values carry single-precision rounding,
    // so a change to double could shift their last digits.
    EXPECT_EQ(dynamicCoin(0), Number(5000));
    EXPECT_EQ(dynamicCoin(9), Number(5000));
    EXPECT_EQ(dynamicCoin(10), Number(5455));
    EXPECT_EQ(dynamicCoin(100), Number(33761));
    EXPECT_EQ(dynamicCoin(1000), Number(1819755));
}

TEST_F(PrestigeTest, DynamicCoinForGems) {
    player().SumMaxPassLevel(0);
    // At best level 0 the base is 5000, and 25 gems buy 25 hundredths of it, 1250.
    EXPECT_EQ(manager().DynamicCoin(25), Number(1250));
    EXPECT_EQ(manager().DynamicCoin(0), Number());
}

}  // namespace
}  // namespace tw
