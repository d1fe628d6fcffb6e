#include <gtest/gtest.h>

#include <cmath>

#include "data/rules_fixture.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "state/records/town.h"
#include "town/mines/eh_dispatch_exchange.h"
#include "town/mines/eh_dispatch_panel.h"
#include "town/mines/mine_rules.h"

namespace tw {
namespace {

TEST(MineRules, PricesGrowWithTheCubeOfTheNextLevel) {
    EXPECT_EQ(mines::upgradePrice(50, 1), 400);
    EXPECT_EQ(mines::upgradePrice(50, 2), 1350);
    EXPECT_EQ(mines::upgradePrice(50, 29), 1350000);
}

TEST(MineRules, OnlyAPositiveSpanGains) {
    using Gains = std::array<int, mines::kMineCount>;
    EXPECT_EQ(mines::offlineGains(7200, {3, 0, 2}), (Gains{21600, 0, 14400}));
    EXPECT_EQ(mines::offlineGains(0, {3, 3, 3}), (Gains{}));
    EXPECT_EQ(mines::offlineGains(-3600, {3, 3, 3}), (Gains{}));
    EXPECT_EQ(mines::materialTypeOfTab(3), "magicFragment");
    EXPECT_EQ(mines::materialTypeOfTab(4), "");
}

class Mines : public RulesTest {
protected:
    EHDispatchPanel& open(DateTime now) {
        service<Clock>().set(now);
        scenes().loadNow("HomeScene");
        step();
        EHDispatchPanel& panel = *scenes().findFirst<EHDispatchPanel>(Search::All);
        panel.initDispatchPanel();
        return panel;
    }
    static GDEDispatchData& mines() { return *player().dispatch(); }
};

TEST_F(Mines, TheTimeAwayIsCreditedOnceAndNeverTakesAnything) {
    settings().tut_jobs(1);
    mines().WoodMineLv(3);
    mines().StoneMineLv(3);
    player().maxPassLevel(3);
    mines().WoodNum(10);
    const DateTime start(2027, 3, 1, 10, 0, 0);
    settings().lastDispatchCalculateTime(start.toString());

    // Two hours at three a second; the stone mine waits for level 5 however long it has been bought.
    EHDispatchPanel& panel = open(start.addHours(2));
    EXPECT_EQ(mines().WoodNum(), 10 + 21600);
    EXPECT_EQ(mines().StoneNum(), 0);

    // Two days away are capped at eight hours.
    service<Clock>().set(start.addHours(50));
    panel.updateMaterialNum();
    EXPECT_EQ(mines().WoodNum(), 10 + 21600 + 86400);

    // The clock set back: nothing is taken, and the stamp starts again from the new now.
    service<Clock>().set(start);
    panel.updateMaterialNum();
    EXPECT_EQ(mines().WoodNum(), 10 + 21600 + 86400);
    EXPECT_EQ(settings().lastDispatchCalculateTime(), start.toString());

    // A stamp of another form (every new save holds one) credits nothing and is replaced.
    for (const char* stamp : {"19700101000000", "3/1/2027 10:00:00 AM", ""}) {
        settings().lastDispatchCalculateTime(stamp);
        service<Clock>().set(start.addHours(1));
        panel.updateMaterialNum();
        EXPECT_EQ(mines().WoodNum(), 10 + 21600 + 86400) << stamp;
        EXPECT_EQ(settings().lastDispatchCalculateTime(), start.addHours(1).toString());
    }
}

TEST_F(Mines, ASecondPaidLiveIsNotPaidAgainAtTheNextOpening) {
    settings().tut_jobs(1);
    mines().WoodMineLv(1);
    player().maxPassLevel(1);
    mines().WoodNum(0);
    const DateTime start(2027, 3, 1, 10, 0, 0);
    settings().lastDispatchCalculateTime(start.toString());
    EHDispatchPanel& panel = open(start);
    // Shown: the clock and the frames go on together. A level-1 mine pays one a second, the first at once, so the
    // stock never runs ahead of the whole seconds that have passed, plus the one being paid.
    const auto paidAtMostOnce = [start] {
        return mines().WoodNum() <= static_cast<int>((localNow() - start).totalSeconds()) + 1;
    };
    const auto play = [&](float seconds) {
        for (int frame = static_cast<int>(std::lround(seconds * 60)); frame > 0; --frame) {
            service<Clock>().advanceSeconds(1.0 / 60);
            step();
            ASSERT_TRUE(paidAtMostOnce()) << mines().WoodNum() << " after " << (localNow() - start).totalSeconds();
        }
    };
    panel.object().setActive(true);
    play(59.5f);
    const int shown = mines().WoodNum();
    EXPECT_GE(shown, 58);

    // Closed and opened again at once: the minute was paid while shown.
    panel.object().setActive(false);
    panel.object().setActive(true);
    panel.initDispatchPanel();
    EXPECT_EQ(mines().WoodNum(), shown);
    play(2);

    // A minute away is paid at the next opening, less at most the seconds that the stamp rounds off.
    panel.object().setActive(false);
    service<Clock>().advanceSeconds(60);
    panel.object().setActive(true);
    panel.initDispatchPanel();
    play(0.1f);
    EXPECT_GE(mines().WoodNum(), static_cast<int>((localNow() - start).totalSeconds()) - 3);
}

// The rates over the stocks follow a purchase at once, while the stocks rise by them.
TEST_F(Mines, TheRatesShowABoughtOrRaisedMineAtOnce) {
    settings().tut_jobs(1);
    player().maxPassLevel(10);
    manager().SetCoin(Number(1000000));
    EHDispatchPanel& panel = open(DateTime(2027, 3, 1, 10, 0, 0));
    panel.object().setActive(true);
    EXPECT_EQ(panel.woodSpeedText->text(), "0/s");
    panel.woodMission->unlockBtnTapped();
    EXPECT_EQ(panel.woodSpeedText->text(), "1/s");
    panel.woodMission->upgradeBtnTapped();
    panel.stoneMission->unlockBtnTapped();
    EXPECT_EQ(panel.woodSpeedText->text(), "2/s");
    EXPECT_EQ(panel.stoneSpeedText->text(), "1/s");
    EXPECT_EQ(panel.copperSpeedText->text(), "0/s");
    const int before = mines().WoodNum();
    for (int frame = 0; frame < 130; ++frame) step();
    EXPECT_GE(mines().WoodNum() - before, 4) << "two seconds at two a second";
}

TEST_F(Mines, AStockNearTheTopIsLeftWholeRatherThanWrapped) {
    settings().tut_jobs(1);
    mines().WoodMineLv(30);
    player().maxPassLevel(30);
    mines().WoodNum(2147483000);
    const DateTime start(2027, 3, 1, 10, 0, 0);
    settings().lastDispatchCalculateTime(start.toString());
    open(start.addHours(8));
    EXPECT_EQ(mines().WoodNum(), 2147483000);
}

TEST_F(Mines, EachTabFillsItsOwnCellsAndHidesTheRest) {
    settings().tut_jobs(1);
    EHDispatchPanel& panel = open(DateTime(2027, 3, 1, 10, 0, 0));
    panel.exchangeBtnTapped();
    EHDispatchExchange& exchange = *panel.exchangePanel;
    mines().WoodNum(500);
    exchange.ratioBtnTapped();
    const Ref<EHSingleExchangeItem> first = exchange.exchangeItems[0];
    EXPECT_EQ(first->exchangeId, 10048);
    // Exactly the cost in stock is enough.
    mines().WoodNum(100);
    first->exchangeBtnTapped();
    EXPECT_EQ(mines().WoodNum(), 0);
    EXPECT_EQ(manager().getMaterialNum(10048), 10);
    EXPECT_EQ(settings().ExchangeMaterialState(), 1);
    first->exchangeBtnTapped();
    EXPECT_EQ(manager().getMaterialNum(10048), 10);

    // Past the tabs no row matches: no cell stays live with another tab's offer.
    exchange.materialTypeSelectBtnTapped(4);
    for (const Ref<EHSingleExchangeItem>& cell : exchange.exchangeItems) EXPECT_FALSE(cell->object().activeSelf());
    exchange.materialTypeSelectBtnTapped(1);
    EXPECT_EQ(first->exchangeId, 10053);
    EXPECT_TRUE(first->object().activeSelf());
    EXPECT_FALSE(exchange.exchangeItems.back()->object().activeSelf());
}

}  // namespace
}  // namespace tw
