/*
 * Shows the town's gold jobs and pays what they have earned since a saved start time. Opening the
 * panel or checking the tab's badge runs initJob on the rows, which credits whole ticks, saves the
 * new start and gold, and redraws. A row's countdown calls initJob again when it runs out, and the
 * buttons change the saved data first and then call it to refresh the row. The row's own fields
 * are therefore copies, correct as of the last initJob.
 */
#include "town/jobs/eh_jobs_panel.h"

#include <cmath>

#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "state/records/player.h"
#include "town/jobs/job_rules.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {

constexpr int kHelpOrder = 902;
constexpr int kCollectSound = 11;
// One coin takes 0.2 + 0.5 + 0.2 = 0.9 seconds from appearing to vanishing, and the next one sets
// off 0.05 seconds after it.
constexpr float kCoinGap = 0.05f;
constexpr float kCoinAppear = 0.2f;
constexpr float kCoinFlight = 0.5f;
constexpr float kCoinVanish = 0.2f;
constexpr float kCoinEndScale = 1.3f;
// On parchment: the green and red shades of the kit, which read there; the bases and a pale grey do not.
constexpr Color kKeepColour{0.31f, 0.62f, 0.27f, 1};
constexpr Color kLoseColour{0.73f, 0.26f, 0.3f, 1};

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

void show(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

// The saved start of a job, or now for a stamp that cannot be read (a damaged save).
DateTime startOf(int index, DateTime now) {
    // Falling back to now means no time has passed, so nothing is paid, and initJob then saves a
    // readable stamp in its place.
    return DateTime::parseExact(dm().getJobsStartTime(index), DateTime::kStampPattern).value_or(now);
}

// Reads the saved gold, so it knows only what the last credit wrote. A locked job is never full.
bool jobFull(int index) {
    const int level = dm().getJobsUnlockLv(index);
    return level >= 1 && dm().getJobsCurrGoldNum(index) >= jobs::cap(index, level);
}

}  // namespace

TW_COMPONENT(EHRedDotSingleJob, EHBasicRedDotController) {
    TW_FIELD(jobsType);
}

void EHRedDotSingleJob::CheckRedDot() {
    setShown(jobFull(static_cast<int>(jobsType)));
}

TW_COMPONENT(EHRedDotJobs, EHBasicRedDotController) {
    TW_OPTIONAL(jobsPanel);
}

void EHRedDotJobs::CheckRedDot() {
    Ref<EHJobsPanel> panel = jobsPanel;
    if (!panel) panel = scenes().findFirst<EHJobsPanel>(Search::All);
    // Credits the jobs before they are tested, or a job that filled up since the last look would
    // be missed. It must also precede setShown because initJobsPanel hides the panel's badge,
    // which may be this one.
    if (panel) panel->initJobsPanel();
    bool full = false;
    for (int i = 0; i < jobs::kJobCount; ++i) full = full || jobFull(i);
    setShown(full);
}

TW_COMPONENT(EHSingleJob) {
    TW_FIELD(jobsType);
    TW_FIELD(goldNumAddDuration);
    TW_FIELD(unlockPrice);
    TW_FIELD(maxLevel);
    TW_FIELD(bgImg);
    TW_FIELD(bgSps);
    TW_FIELD(lockImg);
    TW_FIELD(lockBg);
    TW_FIELD(upgradeSign);
    TW_FIELD(goldPerTimeText);
    TW_FIELD(remainTimeText);
    TW_FIELD(capacityText);
    TW_FIELD(priceText);
    TW_FIELD(levelText);
    TW_FIELD(titleText);
    TW_FIELD(upgradeLabel);
    TW_FIELD(progressImg);
    TW_FIELD(upgradeImg);
    TW_FIELD(collectImg);
    TW_FIELD(redDotController);
    TW_OPTIONAL(coinImgs);
    TW_OPTIONAL(freeCoin);
    TW_OPTIONAL(jobsPanel);
    TW_OPERATION(initJob);
    TW_OPERATION(upgradeBtnTapped);
    TW_OPERATION(collectBtnTapped);
}

// Refills the row from the rules and the saved level without paying anything. Tick length and
// unlock price set on the component are overwritten here, but maxLevel is kept. At level 0 the
// amount and cap are those of level 1, so a locked row advertises what unlocking gives.
void EHSingleJob::initJobData() {
    const jobs::JobKind& job = jobs::kind(index());
    goldNumAddDuration = job.tickSeconds;
    unlockPrice = job.unlockPrice;
    jobUnlockLv = dm().getJobsUnlockLv(index());
    goldNumAddPerTime = jobs::goldPerTick(index(), jobUnlockLv, dm().getDoubleCoinRatio());
    goldMaxNum = jobs::cap(index(), jobUnlockLv);
    goldCurrNum = dm().getJobsCurrGoldNum(index());
    upgradePrice = Number(jobs::upgradePrice(index(), jobUnlockLv));
    setText(titleText, T(job.titleKey));
    if (bgImg && static_cast<std::size_t>(index()) < bgSps.size()) bgImg->setSprite(bgSps[index()]);
}

void EHSingleJob::initJob() {
    if (!jobsPanel) jobsPanel = object().inParents<EHJobsPanel>();
    initJobData();
    const bool unlocked = jobUnlockLv >= 1;
    if (unlocked) {
        show(lockImg, false);
        show(lockBg, false);
        const DateTime now = BXDataManager::getMyCurrTime();
        const jobs::Credit paid =
            jobs::credit(goldCurrNum, startOf(index(), now), now, goldNumAddDuration, goldNumAddPerTime, goldMaxNum);
        // The start moves on by the ticks just counted and is saved along with the gold. Saving
        // only the gold would pay the same ticks again on the next call; saving only the start
        // would lose them.
        dm().setJobsStartTime(index(), paid.start.stamp());
        goldCurrNum = paid.gold;
        dm().setJobsCurrGoldNum(index(), goldCurrNum);
        remainT = static_cast<float>(paid.remainSeconds);
        showRemain();
        setText(goldPerTimeText, goldNumAddPerTime.ToString());
        setText(capacityText, goldCurrNum.ToString() + "/" + goldMaxNum.ToString());
        const bool top = jobUnlockLv >= maxLevel;
        setText(priceText, top ? T("MAX") : upgradePrice.ToString());
        show(upgradeSign, !top);
        setText(upgradeLabel, T(top ? "MAX" : "Upgrade"));
        setText(levelText, T("LV.") + std::to_string(jobUnlockLv));
        // Comes after the gold is saved, since the badge reads the saved amount and not this row's
        // fields.
        if (redDotController) redDotController->CheckRedDot();
    } else {
        setText(goldPerTimeText, goldNumAddPerTime.ToString());
        setText(capacityText, "0/" + goldMaxNum.ToString());
        // Matches what the button will charge: the upgrade price at level 0 is unlockPrice * (0 +
        // 1).
        setText(priceText, Number(unlockPrice).ToString());
        setText(levelText, T("LV.") + "0");
        setText(upgradeLabel, T("Unlock"));
        setText(remainTimeText, jobs::clockText(goldNumAddDuration));
        refreshProgressBar(1);
        show(upgradeSign, false);
        show(lockImg, true);
        show(lockBg, true);
        if (redDotController) redDotController->hideRedDot();
    }
    // A locked job shows only its Unlock button; Collect appears once there is gold to earn.
    if (collectImg) collectImg->object().setActive(unlocked);
}

void EHSingleJob::showRemain() {
    // The cast drops the fraction, so 2.9 seconds left reads as 00:00:02. With 3 of 10 seconds
    // left the bar stands at 0.7.
    setText(remainTimeText, jobs::clockText(static_cast<int>(remainT)));
    refreshProgressBar(1 - remainT / static_cast<float>(goldNumAddDuration));
}

void EHSingleJob::refreshProgressBar(float scale) {
    // A locked job's bar is always drawn full, whatever scale is passed.
    if (progressImg) progressImg->fillAmount = jobUnlockLv >= 1 ? std::clamp(scale, 0.0f, 1.0f) : 1;
}

void EHSingleJob::update() {
    if (jobUnlockLv < 1) return;
    remainT -= frameTime().delta;
    showRemain();
    // The countdown only says when to look again; the saved start decides what is paid.
    if (remainT <= 0) initJob();
}

// Handles both unlocking and upgrading, as unlocking is the step from level 0 to 1. With an unlock
// price of 50, going from level 3 to 4 costs 50 * (3 + 1) = 200.
void EHSingleJob::upgradeBtnTapped() {
    if (jobUnlockLv >= maxLevel) {
        showMaxLevelPopout();
        setText(upgradeLabel, T("MAX"));
        return;
    }
    if (dm().GetCoin() < upgradePrice) {
        toast(T("CoinsNotEnough"));
        setText(upgradeLabel, T("Upgrade"));
        return;
    }
    // The row's level stays at its old value until initJob reads it again, so the choice of toast
    // and animation below still refers to the level before the purchase.
    const bool unlocking = jobUnlockLv == 0;
    dm().SubCoin(upgradePrice);
    // The clock begins at the unlock, so time before it earns nothing. An upgrade keeps its start,
    // and the tick in progress is then paid at the new level.
    if (unlocking) dm().setJobsStartTime(index(), BXDataManager::getMyCurrTime().stamp());
    addJobsLv();
    toast(T(unlocking ? "JobUnlocked" : "UpgradeSuccess"));
    if (!unlocking) showUpgradeAnim();
    initJob();
}

void EHSingleJob::showMaxLevelPopout() {
    toast(T("MAXLevel"));
}

void EHSingleJob::showUpgradeAnim() {
    if (upgradeImg) UIEffectManager::Instance().showUpgradeEffect(upgradeImg);
}

void EHSingleJob::addJobsLv() {
    // Raises the saved level only; the caller must run initJob for the row to show it.
    dm().addJobsUnlockLv(index());
}

void EHSingleJob::collectBtnTapped() {
    if (goldCurrNum == Number::Zero) {
        toast(T("CoinsNotReady"));
        return;
    }
    // While the time manager's flag is off the tap only brings up its message, and the gold stays
    // in the job.
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    toast(T("YouGetRewards") + " " + goldCurrNum.ToString());
    // The amount comes from the row's field, which still holds it after the saved gold is zeroed.
    // initJob then reloads the field, so a second tap cannot pay the same gold twice.
    dm().AddCoin(goldCurrNum);
    dm().setJobsCurrGoldNum(index(), Number::Zero);
    initJob();
    showFreeCoinAnim();
}

void EHSingleJob::showFreeCoinAnim() {
    WMSoundManager::Play(kCollectSound);
    run(IEshowFreeCoinAnim());
}

Sequence EHSingleJob::IEshowFreeCoinAnim() {
    for (const Ref<Object>& coin : coinImgs) {
        if (!coin) continue;
        // Started without being awaited, so the flights overlap. An empty slot is skipped with no
        // gap.
        run(IEShowCoinAnim(coin));
        co_await waitSeconds(kCoinGap);
    }
}

// The coin is taken by value, so the sequence keeps its own Ref across the waits. Objects may go
// away during a wait, which is why they are tested again after each one.
Sequence EHSingleJob::IEShowCoinAnim(Ref<Object> coin) {
    if (!freeCoin || !jobsPanel || !jobsPanel->goldTarget) co_return;
    coin->setActive(true);
    // The last flight left the coin enlarged and transparent but still active, so scale and alpha
    // are set afresh for each run.
    coin->setScale(1);
    Ref<CanvasGroup> group = coin->get<CanvasGroup>();
    if (group) {
        group->alpha = 0;
        tween::fade(group, 1, kCoinAppear);
    }
    coin->setCanvasPosition(freeCoin->canvasPosition());
    co_await waitSeconds(kCoinAppear);
    if (!coin || !jobsPanel || !jobsPanel->goldTarget) co_return;
    tween::move(coin, tween::Space::Canvas, jobsPanel->goldTarget->canvasPosition(), kCoinFlight);
    co_await waitSeconds(kCoinFlight);
    if (!coin) co_return;
    if (group) tween::fade(group, 0, kCoinVanish);
    tween::scale(coin, kCoinEndScale, kCoinVanish);
}

void EHSingleJob::hideFreeCoin() {
    show(freeCoin, false);
}

TW_COMPONENT(EHJobsPanel) {
    TW_FIELD(jobs);
    TW_FIELD(reddotController);
    TW_FIELD(goldTarget);
    TW_FIELD(scrollRect);
    TW_FIELD(CrossInfo);
    TW_OPERATION(open);
    TW_OPERATION(initJobsPanel);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(InfoBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

void EHJobsPanel::open() {
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initJobsPanel();
    resetScollViewPosition();
}

void EHJobsPanel::initJobsPanel() {
    ShowCrossInfoTip();
    EHTimeManager::Instance().checkRealNetTime(true);
    if (reddotController) reddotController->hideRedDot();
    for (const Ref<EHSingleJob>& job : jobs) {
        if (job) job->initJob();
    }
}

void EHJobsPanel::ShowCrossInfoTip() {
    const GDEPlayerData& player = *dm().playerData;
    // Before dimension 1 the tip is hidden; after that it says whether jobs are kept, and its
    // colour follows the same flag.
    if (player.dimension() < 1) {
        CrossInfo->object().setActive(false);
        return;
    }
    CrossInfo->object().setActive(true);
    CrossInfo->setText(T(player.keepJob() ? "cross_keep" : "cross_not_keep"));
    CrossInfo->color = player.keepJob() ? kKeepColour : kLoseColour;
}

void EHJobsPanel::resetScollViewPosition() {
    UIEffectManager::Instance().ScrollToTop(scrollRect);
}

void EHJobsPanel::InfoBtnTapped() {
    WMPopoutController::CreateForgeUnlockPopoutAlert(T("Tip"), T("help_job"), kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {},
                                                     "Windows/PopoutForgeUnlockConfirmCon");
}

void EHJobsPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
