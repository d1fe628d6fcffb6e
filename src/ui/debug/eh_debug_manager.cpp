/*
 * Most operations put fixed amounts straight into the player's data through dm(), whatever is held
 * already. The mine handouts do more: they turn a span of seconds into online time and materials
 * and open a box with the result. Switch and clearDataBtnTapped work on the ability data and on
 * the whole save. Apart from these stands a tween trial, test, whose start notes where the ball
 * rests and then runs a looping coroutine.
 */
#include "ui/debug/eh_debug_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/widgets/text.h"
#include "platform/preferences.h"
#include "skills/divine/ability_data.h"
#include "state/record_store.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kRewardOrder = 901;
constexpr int kLowOdds = 30;
constexpr int kHighOdds = 100;
constexpr int kGems = 10000;
constexpr int kTickets = 100;
constexpr char kMillion[] = "1000000";

// Takes digits as text because the largest handout, 1,000,000,000,000,000, would not fit in a
// 32-bit int.
void addCoins(std::string_view digits) {
    dm().AddCoin(Number(digits));
}

/// A mine's output for a span, held within an int as the stocks are.
int output(int perSecond, int seconds) {
    // Widened before multiplying: 1,000,000 a second over 3600 seconds is 3,600,000,000, which
    // would overflow an int and is held at 2,147,483,647 instead. A negative speed gives 0.
    const std::int64_t amount = static_cast<std::int64_t>(perSecond) * seconds;
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TW_COMPONENT(EHDebugManager) {
    TW_OPERATION(addCoin10);
    TW_OPERATION(addCoin100);
    TW_OPERATION(addCoin1000);
    TW_OPERATION(addCoin1000000);
    TW_OPERATION(addGem10);
    TW_OPERATION(addTicket100);
    TW_OPERATION(addDimension);
    TW_OPERATION(addElfStone);
    TW_OPERATION(addCrystal);
    TW_OPERATION(add1minDispatchResource);
    TW_OPERATION(add1hourDispatchResource);
    TW_OPERATION(Switch);
    TW_OPERATION(clearDataBtnTapped);
}

// The number in the name is not the amount. This one adds 1,000,000 coins, and each of the next
// three adds a thousand times more than the one before it.
void EHDebugManager::addCoin10() {
    addCoins("1000000");
}

void EHDebugManager::addCoin100() {
    addCoins("1000000000");
}

void EHDebugManager::addCoin1000() {
    addCoins("1000000000000");
}

void EHDebugManager::addCoin1000000() {
    addCoins("1000000000000000");
}

// Adds 10,000 gems, whatever the name says.
void EHDebugManager::addGem10() {
    dm().ChangeGem(kGems);
}

void EHDebugManager::addTicket100() {
    dm().changeAdsTicketsNum(kTickets);
}

void EHDebugManager::addDimension() {
    dm().SetDimension(dm().GetDimension() + 1);
}

void EHDebugManager::addElfStone() {
    dm().addElfStoneNum(Number(std::string_view(kMillion)));
}

void EHDebugManager::addCrystal() {
    dm().addCrystalNum(Number(std::string_view(kMillion)));
}

// The online time is credited first and stays credited even when the mines yield nothing. A wood
// speed of 5 over 60 seconds gives 300 wood.
void EHDebugManager::addDispatchResource(int seconds) {
    dm().ChangePlayerOnlineTime(seconds);
    const int wood = output(dm().getWoodMineSpeed(), seconds);
    const int stone = output(dm().getStoneMineSpeed(), seconds);
    const int copper = output(dm().getCopperMineSpeed(), seconds);
    // Three zeros leave nothing to show or add, so no empty box opens. One mine above zero is
    // enough to go on, and the others then show 0.
    if (wood == 0 && stone == 0 && copper == 0) return;
    WMPopoutController::CreateMaterialRewardsPopoutAlert(
        T("YouGetRewards"), "", Number(wood).ToString(), Number(stone).ToString(), Number(copper).ToString(),
        kRewardOrder, true, PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutMaterialRewardConfirmCon");
    // The stocks take the same ints that the box shows, so the two cannot differ.
    dm().changeWoodNum(wood);
    dm().changeStoneNum(stone);
    dm().changeCopperNum(copper);
}

void EHDebugManager::Switch(Ref<Text> widget) {
    if (!dm().AbilityData) dm().AbilityData = AbilityData::GetData();
    AbilityData& powers = *dm().AbilityData;
    // Only 30 turns into 100; every other value turns into 30. Odds of 50 would go to 30 on the
    // first tap and to 100 on the second.
    powers.Odds = powers.Odds == kLowOdds ? kHighOdds : kLowOdds;
    if (widget) widget->setText(widget->text() + std::to_string(powers.Odds));
}

void EHDebugManager::clearDataBtnTapped() {
    service<PlayerPrefs>().DeleteAll();
    dm().resetPlayerOnlineTime();
    GDEDataManager::ClearSaved();
    // The records still held would write the wiped items back at the next autosave.
    dm().SetupDatas();
}

TW_COMPONENT(PPCode) {
    TW_OPERATION(SlideInWindow);
    TW_OPERATION(SlideOutWindow);
}

TW_COMPONENT(test) {
    TW_OPTIONAL(ball);
    TW_FIELD(TIME);
    TW_FIELD(TIMETOScale);
    TW_OPERATION(ballAnim);
}

void test::start() {
    if (!ball) return;
    // Must be stored before the loop starts, because bounce works out the floor from it once and
    // not again on later rounds.
    originPos = ball->localPosition();
    ballAnim();
}

void test::ballAnim() {
    if (ball) run(bounce());
}

// One round with the default times: 0.4 s down by 450, 0.1 s squashing 50 further, 0.1 s
// recovering and 0.4 s back up, which makes 1 s, twice TIME.
Sequence test::bounce() {
    constexpr float kDrop = 450;
    constexpr float kSquashDepth = 50;
    const Vec2 floor{originPos.x, originPos.y - kDrop};
    const Vec2 squashed{floor.x, floor.y - kSquashDepth};
    // TIME covers the fall and the squash together, so the squash gets what the fall leaves: 0.5 -
    // 0.4 = 0.1. A TIMETOScale above TIME would give a negative span and is held at 0.
    const float squash = std::max(TIME - TIMETOScale, 0.0f);
    while (ball) {
        tween::move(ball, tween::Space::Local, floor, TIMETOScale);
        // The tweens themselves are not awaited, so each wait lasts as long as the tween before
        // it; without the wait the next move would start while this one is still running.
        co_await waitSeconds(TIMETOScale);
        tween::move(ball, tween::Space::Local, squashed, squash);
        tween::scale(ball, Vec2{2, 0.5f}, squash);
        co_await waitSeconds(squash);
        tween::move(ball, tween::Space::Local, floor, squash);
        tween::scale(ball, 1.0f, squash);
        co_await waitSeconds(squash);
        tween::move(ball, tween::Space::Local, originPos, TIMETOScale);
        co_await waitSeconds(TIMETOScale);
    }
}

std::string ZNNativeBridge::CallNative(const std::string& /*functionName*/, const std::string& /*parameter*/) {
    return "";
}

}  // namespace tw
