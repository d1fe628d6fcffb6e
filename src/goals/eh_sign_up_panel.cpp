/*
 * Shows the days of the sign-up reward and pays one claim for each day that is open.
 * goals::refreshSignUpDay tells whether today can be claimed, and both the drawing and claimToday
 * ask it before they read the count of claims. The count gives the day's index, and the index
 * gives the reward. A tap needs the time manager's flag, then passes claimToday to CommitGuard and
 * draws the panel again.
 */
#include "goals/eh_sign_up_panel.h"

#include "core/enums.h"
#include "core/number.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "goals/goal_rules.h"
#include "state/records/settings.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kClaimShowSeconds = 0.5f;
constexpr int kToastOrder = 910;

}  // namespace

TW_COMPONENT(EHSingleSignUp) {
    TW_FIELD(dayText);
    TW_FIELD(amountText);
    TW_FIELD(goldIcon);
    TW_FIELD(gemIcon);
    TW_FIELD(doneMark);
    TW_FIELD(todayMark);
}

void EHSingleSignUp::onLoaded() {
    // The day label is the only text here that goes through translation, so it alone is set again.
    onLanguageChange(*this, [this] { showDay(); });
}

void EHSingleSignUp::showDay() {
    dayText->setText(T("SignUp_Day", _day + 1));
}

// The day counts from 0 and must be a valid index into signUpRewards.
void EHSingleSignUp::fill(int day, bool taken, bool today) {
    const goals::SignUpReward& reward = goals::signUpRewards()[static_cast<std::size_t>(day)];
    const bool gold = reward.kind == static_cast<int>(BXConstants::SignUpType::Gold);
    // Stored before showDay, which reads it, and kept for later language changes.
    _day = day;
    showDay();
    amountText->setText(gold ? Number(reward.amount).ToString() : std::to_string(reward.amount));
    goldIcon->setActive(gold);
    gemIcon->setActive(!gold);
    doneMark->setActive(taken);
    todayMark->setActive(today);
}

TW_COMPONENT(EHSignUpPanel) {
    TW_FIELD(days);
    TW_FIELD(claimBtn);
    TW_FIELD(claimedText);
    TW_OPERATION(initSignUpPanel);
    TW_OPERATION(signUpBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

// The panel's rows are matched to rewards by position, so there must be no more rows than rewards.
// The network time check is asked for first, ahead of everything that depends on the day.
void EHSignUpPanel::initSignUpPanel() {
    EHTimeManager::Instance().checkRealNetTime(true);
    const bool open = goals::refreshSignUpDay();
    const int claimed = dm().settingData->signUpTimes();
    // The day that today's claim pays, or that it paid.
    const int today = open ? goals::signUpDayIndex(claimed) : goals::signUpDayIndex(claimed - 1);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const int day = static_cast<int>(i);
        // With 3 claims made, days 0 to 2 carry the done mark.
        days[i]->fill(day, day < claimed, day == today);
    }
    claimBtn->setActive(open);
    claimedText->setActive(!open);
}

// Answers false and pays nothing when today is not open. Otherwise the claim is written into the
// settings before the reward goes in.
bool EHSignUpPanel::claimToday() {
    if (!goals::refreshSignUpDay()) return false;
    GDESettingData& settings = *dm().settingData;
    const int day = goals::signUpDayIndex(settings.signUpTimes());
    const goals::SignUpReward& reward = goals::signUpRewards()[static_cast<std::size_t>(day)];
    // Read once, so on day 0 the first and the last sign-up carry the same stamp.
    const std::string today = BXDataManager::getMyCurrTime().dayStamp();
    if (day == 0) settings.firstDaySignUpTime(today);
    // Set from the index and not by adding one to the old count: when the index is back at 0, the
    // count starts again at 1, while allSignUpTimes keeps adding up.
    settings.signUpTimes(day + 1);
    settings.allSignUpTimes.add(1);
    settings.lastSignUpTime(today);
    settings.SignUpDone(1);
    // Any kind other than gold is paid in gems, just as fill shows it.
    if (reward.kind == static_cast<int>(BXConstants::SignUpType::Gold)) {
        dm().AddCoin(Number(reward.amount));
    } else {
        dm().ChangeGem(reward.amount);
    }
    return true;
}

void EHSignUpPanel::signUpBtnTapped() {
    // A day claimed by a clock put forward would open the next day at once.
    if (!EHTimeManager::Instance().flag) {
        EHTimeManager::popMsg();
        return;
    }
    Sequence shown = CommitGuard::IEPause(kClaimShowSeconds);
    // claimToday checks the day again when it runs, and the message appears only if it paid.
    const auto payAndGrant = [] {
        if (!claimToday()) return;
        WMPopoutController::CreatePopoutMessage(T("SignUp_Claimed"), kToastOrder);
    };
    CommitGuard::commitOn(object(), payAndGrant, std::move(shown));
    initSignUpPanel();
}

void EHSignUpPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
