/*
 * Runs the field screen and the entry panels of its two dungeons. A tap on a dungeon site goes
 * through openHouse, which passes the feature gate, fades in that house's panel and calls
 * initHouse to fill it. Both houses share one class, and HOUSETAG picks their figures and saved
 * counters from the house rules. The entry count lives in the settings record, not in the panel,
 * so it is read again at each opening. The enter button tests the entries left; field::enterGame
 * makes the other checks and starts the battle.
 */
#include "town/field/eh_field_panel.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "progression/rewards/drop_cell.h"
#include "state/records/settings.h"
#include "town/field/house_rules.h"
#include "town/home/bx_home_scene.h"
#include "town/home/feature_locks.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

// Up to this level popWillOpenMsg names the level to reach; above it a plain message is shown.
// Level 101 still gets the message for 102, while level 102 gets "MSG_WILL_OPEN_SOON".
constexpr int kLastAnnouncedLevel = 101;
constexpr int kComingFeatureLevel = 102;
/// The field opens on its middle, where the altar and the two dungeons stand.
constexpr float kOpeningScroll = 0.5f;
// Slack at both ends of the 0 to 1 scroll range: at 0.005 the left arrow is already hidden, and
// the right one hides from 0.99 on.
constexpr float kArrowEdge = 0.01f;

GDESettingData& settings() {
    return *BXDataManager::Instance().settingData;
}

}  // namespace

TW_COMPONENT(EHHousePanel) {
    TW_FIELD(reqPowerText);
    TW_FIELD(currPowerText);
    TW_FIELD(dropsId);
    TW_FIELD(drops);
    TW_FIELD(enterTimeText);
    TW_FIELD(HOUSETAG);
    TW_FIELD(enterSumTime);
    TW_OPTIONAL(tutsController);
    TW_OPERATION(initHouse);
    TW_OPERATION(enterBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHHousePanel::initHouse() {
    initEnterCondition();
    initDrops();
    initChallengeTimes();
    checkDia();
}

// The required power is for display: neither enterBtnTapped nor field::enterGame compares it with
// the team's. A tag with no house leaves reqPower as it was.
void EHHousePanel::initEnterCondition() {
    if (const field::HouseKind* house = field::houseByTag(HOUSETAG)) reqPower = Number(house->reqPower);
    currPower = GetHeroTeamPower();
    reqPowerText->setText(T("reqPower") + reqPower.ToString());
    currPowerText->setText(T("CurrPowerText") + currPower.ToString());
}

// Cells and ids pair up by index until the shorter list ends, so with four cells and three ids the
// fourth cell is left untouched.
void EHHousePanel::initDrops() {
    for (std::size_t i = 0; i < drops.size() && i < dropsId.size(); ++i) {
        drops[i]->itemId = dropsId[i];
        drops[i]->InitDropMaterial(false);
    }
}

void EHHousePanel::initChallengeTimes() {
    // The day must roll over before the count is read, or yesterday's entries would be subtracted.
    // With 3 allowed and 1 used the text is "2/3".
    checkLastRefreshTime();
    const int used = field::entriesToday(settings(), HOUSETAG);
    enterTimeText->setText(std::to_string(enterSumTime - used) + "/" + std::to_string(enterSumTime));
}

void EHHousePanel::checkLastRefreshTime() {
    field::resetEntriesIfNewDay(settings(), HOUSETAG, BXDataManager::getMyCurrTime().dayStamp());
}

// Each introduction is marked as seen before it is shown, so later openings skip it.
void EHHousePanel::checkDia() {
    const Ref<EHTutsController> story = tutsController ? tutsController : EHTutsController::Instance();
    GDESettingData& record = settings();
    if (HOUSETAG == field::kHut.tag && record.tut_introHUT() == 0) {
        record.tut_introHUT(1);
        if (story) story->showDiaHut();
    } else if (HOUSETAG == field::kMountain.tag && record.tut_introMOUNTAIN() == 0) {
        record.tut_introMOUNTAIN(1);
        if (story) story->showDiaMountain();
    }
}

Number EHHousePanel::GetHeroTeamPower() {
    return BXDataManager::Instance().GetHeroTeamFightForce();
}

void EHHousePanel::enterBtnTapped() {
    if (field::entriesToday(settings(), HOUSETAG) < enterSumTime) {
        enterGame();
        return;
    }
    // runRefusal does not test the daily limit, so this refusal is toasted here.
    WMPopoutController::CreatePopoutMessage(T(field::refusalKey(field::Refusal::NoEntriesLeft)));
}

void EHHousePanel::enterGame() {
    // A refused run changes no count, so the text is redrawn just when an entry was used.
    if (field::enterGame(HOUSETAG)) initChallengeTimes();
}

void EHHousePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

TW_COMPONENT(EHFieldPanel) {
    TW_FIELD(scrollRect);
    TW_FIELD(knightsUpPanel);
    TW_FIELD(hutPanel);
    TW_FIELD(moutainPanel);
    TW_OPTIONAL(redDotController);
    TW_OPTIONAL(homeScene);
    TW_OPTIONAL(leftArrow);
    TW_OPTIONAL(rightArrow);
    TW_OPERATION(open);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(altarBtnTapped);
    TW_OPERATION(smallHouseBtnTapped);
    TW_OPERATION(MountainBtnTapped);
    TW_OPERATION(GoldMineBtnTapped);
    TW_OPERATION(TreasureHouseBtnTapped);
    TW_OPERATION(PortBtnTapped);
    TW_OPERATION(FutureBtn1Tapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(refreshHintArrows);
}

void EHFieldPanel::open() {
    const Ref<Object> panel(object());
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(panel);
    resetScollViewPosition();
}

void EHFieldPanel::resetScollViewPosition() {
    scrollRect->setHorizontalPosition(kOpeningScroll);
    // The arrows are worked out from the scroll position, so this must follow the move.
    refreshHintArrows();
}

void EHFieldPanel::refreshHintArrows() {
    const float x = scrollRect->normalizedPosition().x;
    if (leftArrow) leftArrow->setActive(x > kArrowEdge);
    if (rightArrow) rightArrow->setActive(x < 1 - kArrowEdge);
}

void EHFieldPanel::altarBtnTapped() {
    const Ref<Object> panel(knightsUpPanel->object());
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeInByScale(panel);
    knightsUpPanel->InitPanel();
    if (redDotController) redDotController->hideRedDot();
}

void EHFieldPanel::openHouse(const Ref<EHHousePanel>& house, int lockIndex) {
    // A gate that does not pass ends the tap before the home's locks or the panel are touched.
    if (!passFeatureGate(lockIndex)) return;
    const Ref<BXHomeScene> home = homeScene ? homeScene : BXHomeScene::Instance();
    if (home) home->refreshAllLockState();
    const Ref<Object> panel(house->object());
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(panel);
    house->initHouse();
}

void EHFieldPanel::smallHouseBtnTapped() {
    openHouse(hutPanel, field::kHut.lockIndex);
}

void EHFieldPanel::MountainBtnTapped() {
    openHouse(moutainPanel, field::kMountain.lockIndex);
}

void EHFieldPanel::popWillOpenMsg() {
    if (shownKingdomLevel() > kLastAnnouncedLevel)
        WMPopoutController::CreatePopoutMessage(T("MSG_WILL_OPEN_SOON"));
    else
        createUnlockPopMsg(kComingFeatureLevel);
}

void EHFieldPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
