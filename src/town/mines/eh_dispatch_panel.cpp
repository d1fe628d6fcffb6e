/*
 * Runs the three mines: buying and upgrading them for gold, paying their yield each second while
 * the panel updates, and crediting the time away when it opens. Both kinds of pay share one saved
 * stamp, which marks the moment up to which material has been paid. Live pay is made at the start
 * of a second and pushes the stamp ahead of the clock; an opening credits the time since the stamp
 * and sets it to now. Levels and stocks live in the data manager, and each row keeps a copy of its
 * level that refreshState renews.
 */
#include "town/mines/eh_dispatch_panel.h"

#include <array>

#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "state/records/settings.h"
#include "town/mines/eh_dispatch_exchange.h"
#include "town/mines/mine_rules.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

using Mine = BXConstants::MineType;

// Each live step pays one full second's yield whatever this value is, so the shown "/s" rates hold
// only while it stays at 1.
constexpr float kYieldSeconds = 1;
// How far ahead of the clock a stamp may lie and still be a second the live yield paid ahead, rounded up; further ahead
// the clock was set back.
constexpr double kPaidAheadSeconds = 2 * kYieldSeconds;
// Shorter than the yield interval, so the floating text has faded before the next step puts it
// back at its start.
constexpr float kFloatSeconds = 0.8f;
constexpr Vec2 kFloatRise{0, 20};

std::string speedText(int perSecond) {
    return "+" + std::to_string(perSecond) + "/s";
}

}  // namespace

TW_COMPONENT(EHDispatchMission) {
    TW_FIELD(mineType);
    TW_FIELD(unlockedLevel);
    TW_FIELD(unlockPrice);
    TW_FIELD(maxLevel);
    TW_FIELD(materialAddNumPerSecond);
    TW_FIELD(lockedPanel);
    TW_FIELD(unlockedPanel);
    TW_FIELD(unlockConditionText);
    TW_FIELD(unlockPriceText);
    TW_FIELD(materialAddSpeedText);
    TW_FIELD(currMaterialAddText);
    TW_FIELD(upgradePriceText);
    TW_FIELD(nextLevelSpeedText);
    TW_FIELD(upgradeBtn);
    TW_FIELD(animText);
    TW_FIELD(animTextPos);
    TW_OPTIONAL(dispatchPanel);
    TW_OPERATION(unlockBtnTapped);
    TW_OPERATION(upgradeBtnTapped);
}

// Level 0 stands for a mine not yet bought.
int EHDispatchMission::savedLevel() const {
    switch (mineType) {
        case Mine::WoodMine: return dm().getWoodMineLv();
        case Mine::StoneMine: return dm().getStoneMineLv();
        case Mine::CopperMine: return dm().getCopperMineLv();
    }
    return 0;
}

// Buying and upgrading both come through here. Only the saved level changes, so refreshState must
// follow to renew currentLevel, the price and the texts.
void EHDispatchMission::raiseLevel() {
    switch (mineType) {
        case Mine::WoodMine: dm().upgradeWoodMineLv(); break;
        case Mine::StoneMine: dm().upgradeStoneMineLv(); break;
        case Mine::CopperMine: dm().upgradeCopperMineLv(); break;
    }
}

void EHDispatchMission::initDispatchMissionPanel() {
    if (!dispatchPanel) dispatchPanel = object().inParents<EHDispatchPanel>();
    refreshState();
}

void EHDispatchMission::refreshState() {
    // Read first, because the rate, the upgrade price and the button state below are all worked
    // out from it.
    currentLevel = savedLevel();
    const bool bought = currentLevel >= 1;
    lockedPanel->setActive(!bought);
    unlockedPanel->setActive(bought);
    if (!bought) {
        unlockConditionText->setText(T("PassLevel", unlockedLevel));
        unlockPriceText->setText(Number(unlockPrice).ToString());
        return;
    }
    materialAddSpeedText->setText(speedText(getAddSpeed(currentLevel)));
    // Kept in the member because upgradeBtnTapped charges this very amount, so the price paid is
    // the price shown.
    upgradePrice = getUpgradePriceByLevel(currentLevel);
    upgradePriceText->setText(Number(upgradePrice).ToString());
    currMaterialAddText->setText(speedText(getAddSpeed(currentLevel)));
    refreshUpgradeBtnState();
}

void EHDispatchMission::refreshUpgradeBtnState() {
    // At the default top level of 30, level 29 still offers the step to 30, and level 30 hides the
    // button and shows MAX.
    const bool top = currentLevel >= maxLevel;
    upgradeBtn->setActive(!top);
    nextLevelSpeedText->setText(top ? T("MAX") : speedText(getAddSpeed(currentLevel + 1)));
}

// The buying price is the base of every later price: with 50 to buy, going from level 1 to 2 costs
// 50 × 2³ = 400.
int EHDispatchMission::getUpgradePriceByLevel(int level) const {
    return mines::upgradePrice(unlockPrice, level);
}

void EHDispatchMission::unlockBtnTapped() {
    // The passed level is checked before the gold, so a player short of both is told about the
    // level first.
    if (dm().GetMaxPassLevel() < unlockedLevel) {
        toast(T("MinePassLevelMsg", unlockedLevel));
        return;
    }
    if (dm().GetCoin() < Number(unlockPrice)) {
        toast(T("CoinsNotEnough"));
        return;
    }
    dm().SubCoin(unlockPrice);
    raiseLevel();
    refreshState();
    // The stock above the rows rises at the new rate from the next second, so its rate says so at once.
    if (dispatchPanel) dispatchPanel->refreshMaterialSpeed();
    toast(T("MineBought"));
}

void EHDispatchMission::upgradeBtnTapped() {
    // Checked here as well as by hiding the button, so a tap that still arrives at the top level
    // spends nothing.
    if (currentLevel >= maxLevel) {
        showMaxLevelPopout();
        return;
    }
    if (dm().GetCoin() < Number(upgradePrice)) {
        toast(T("CoinsNotEnough"));
        return;
    }
    dm().SubCoin(upgradePrice);
    raiseLevel();
    refreshState();
    if (dispatchPanel) dispatchPanel->refreshMaterialSpeed();
    toast(T("UpgradeSuccess"));
}

void EHDispatchMission::showMaxLevelPopout() {
    toast(T("MAXLevel"));
}

void EHDispatchMission::update() {
    t -= frameTime().delta;
    if (t > 0) return;
    // The timer is set, not added to, so one frame pays at most one step: after a frame of 3
    // seconds a single second's yield is paid.
    t = kYieldSeconds;
    addMaterial();
}

// Pays for the second that now begins, not the one just past. An unbought mine has level 0 and so
// adds 0.
void EHDispatchMission::addMaterial() {
    const int amount = getAddSpeed(currentLevel);
    switch (mineType) {
        case Mine::WoodMine:
            showTextAnim("+" + std::to_string(amount) + T("Wood"));
            dm().changeWoodNum(amount);
            break;
        case Mine::StoneMine:
            showTextAnim("+" + std::to_string(amount) + T("Stone"));
            dm().changeStoneNum(amount);
            break;
        case Mine::CopperMine:
            showTextAnim("+" + std::to_string(amount) + T("Copper"));
            dm().changeCopperNum(amount);
            break;
    }
    if (dispatchPanel) {
        dispatchPanel->refreshMaterialNum();
        // Moves the stamp to the end of the second just paid; without it, closing and reopening
        // the panel within that second would credit part of it twice.
        dispatchPanel->paidLiveUntil(BXDataManager::getMyCurrTime().addSeconds(kYieldSeconds));
    }
}

void EHDispatchMission::showTextAnim(const std::string& text) {
    // A mine not yet bought still takes its yield step, but floats nothing.
    if (currentLevel < 1) return;
    animText->setText(text);
    Object& floating = animText->object();
    // The previous float left the text raised by 20 and fully faded, so position and alpha are put
    // back before the new tweens start.
    floating.setLocalPosition(animTextPos->localPosition());
    animText->color.a = 1;
    tween::fade(animText, 0, kFloatSeconds);
    tween::move(Ref<Object>(floating), tween::Space::Local, animTextPos->localPosition() + kFloatRise, kFloatSeconds);
}

TW_COMPONENT(EHDispatchPanel) {
    TW_FIELD(woodNumText);
    TW_FIELD(stoneNumText);
    TW_FIELD(copperNumText);
    TW_FIELD(woodSpeedText);
    TW_FIELD(stoneSpeedText);
    TW_FIELD(copperSpeedText);
    TW_FIELD(woodMission);
    TW_FIELD(stoneMission);
    TW_FIELD(copperMission);
    TW_FIELD(exchangePanel);
    TW_FIELD(scrollRect);
    TW_FIELD(redDotController);
    TW_FIELD(redDotExchangeController);
    TW_OPTIONAL(popoutIntro);
    TW_OPERATION(open);
    TW_OPERATION(initDispatchPanel);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(exchangeBtnTapped);
}

void EHDispatchPanel::open() {
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initDispatchPanel();
    resetScollViewPosition();
}

// The order matters: the time away is credited before the stocks are drawn, and the rows load
// their levels before refreshMaterialSpeed reads them.
void EHDispatchPanel::initDispatchPanel() {
    checkTut();
    redDotController->hideRedDot();
    redDotExchangeController->CheckRedDot();
    updateMaterialNum();
    refreshMaterialNum();
    for (const Ref<EHDispatchMission>& row : {woodMission, stoneMission, copperMission})
        row->initDispatchMissionPanel();
    refreshMaterialSpeed();
}

void EHDispatchPanel::checkTut() {
    GDESettingData& settings = *dm().settingData;
    if (settings.tut_jobs() != 0) return;
    // Marked before the intro starts, so it is tried once only, even when no intro is wired or no
    // slides are found.
    settings.tut_jobs(1);
    const Ref<WMTutsManager> sets = WMTutsManager::Instance;
    if (popoutIntro && sets && sets->tut_jobs) popoutIntro->StartTut(sets->tut_jobs);
}

void EHDispatchPanel::updateMaterialNum() {
    const DateTime now = BXDataManager::getMyCurrTime();
    const std::optional<DateTime> stamp =
        DateTime::parseExact(dm().settingData->lastDispatchCalculateTime(), DateTime::kGeneralPattern);
    // With the stamp at 12:00:02 and the clock at 12:00:00.7, the opening credits nothing and the
    // rows wait at least 1.3 seconds. A stamp that cannot be read, or that lies further ahead,
    // goes on to the credit below and is replaced there.
    if (stamp && *stamp > now && (*stamp - now).totalSeconds() <= kPaidAheadSeconds) {
        const auto ahead = static_cast<float>((*stamp - now).totalSeconds());
        for (const Ref<EHDispatchMission>& row : {woodMission, stoneMission, copperMission})
            row->waitForNextYield(ahead);
        return;
    }
    // Taken before the stamp is rewritten at the end. The rates come from the data manager, not
    // from the rows, whose levels may not be loaded yet at this point.
    const int seconds = dm().getOfflineSeconds();
    const std::array<int, mines::kMineCount> yields{dm().getWoodMineSpeed(), dm().getStoneMineSpeed(),
                                                    dm().getCopperMineSpeed()};
    const std::array<int, mines::kMineCount> gains = mines::offlineGains(seconds, yields);
    dm().changeWoodNum(gains[0]);
    dm().changeStoneNum(gains[1]);
    dm().changeCopperNum(gains[2]);
    // One fixed form in every language, so that the next opening can always read it.
    dm().settingData->lastDispatchCalculateTime(now.toString());
}

void EHDispatchPanel::paidLiveUntil(DateTime until) {
    // The stamp keeps whole seconds: rounding down would hand part of a paid second to the next opening.
    const std::int64_t fraction = until.ticks() % TimeSpan::kTicksPerSecond;
    // A yield paid at 12:00:00.4 reaches to 12:00:01.4; the missing 0.6 seconds are added and the
    // stamp becomes 12:00:02.
    if (fraction != 0) until = until + TimeSpan{TimeSpan::kTicksPerSecond - fraction};
    GDESettingData& settings = *dm().settingData;
    const std::optional<DateTime> stamp =
        DateTime::parseExact(settings.lastDispatchCalculateTime(), DateTime::kGeneralPattern);
    // The three rows report one after another, so the stamp only ever moves forward here and an
    // earlier end cannot pull it back. An unreadable stamp is simply replaced.
    if (stamp && *stamp >= until) return;
    settings.lastDispatchCalculateTime(until.toString());
}

void EHDispatchPanel::refreshMaterialNum() {
    woodNumText->setText(Number(dm().getWoodNum()).ToString());
    stoneNumText->setText(Number(dm().getStoneNum()).ToString());
    copperNumText->setText(Number(dm().getCopperNum()).ToString());
}

// Uses the rows' own copies of their levels, so each row must have run refreshState since its
// level last changed.
void EHDispatchPanel::refreshMaterialSpeed() {
    woodSpeedText->setText(std::to_string(woodMission->getAddSpeed(woodMission->currentLevel)) + "/s");
    stoneSpeedText->setText(std::to_string(stoneMission->getAddSpeed(stoneMission->currentLevel)) + "/s");
    copperSpeedText->setText(std::to_string(copperMission->getAddSpeed(copperMission->currentLevel)) + "/s");
}

void EHDispatchPanel::resetScollViewPosition() {
    UIEffectManager::Instance().ScrollToTop(scrollRect);
}

void EHDispatchPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void EHDispatchPanel::exchangeBtnTapped() {
    redDotExchangeController->hideRedDot();
    Ref<Object> exchange(exchangePanel->object());
    exchange->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(exchange);
    // Ratio and tab are reset before the redraw, so the exchange opens at ×1 on the first tab
    // whatever was chosen last time.
    exchangePanel->ratio = 1;
    exchangePanel->currentTypeIndex = 0;
    exchangePanel->initDispatchExchange();
}

}  // namespace tw
