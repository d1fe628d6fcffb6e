/*
 * Lists the player's achievements and pays the gems of finished ones. progressOf joins a table row
 * with the player's counter and record, and both the drawing of a row and the claim go through it,
 * so they agree on what is finished. A tap on a row's claim button passes that row's id up to the
 * panel, which checks it, hands the payment to CommitGuard and fills all rows again. Rows keep
 * only their id; progress is read anew at each fill.
 */
#include "goals/eh_achievement_panel.h"

#include <algorithm>

#include "core/constants.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/goal_rules.h"
#include "state/records/goals.h"
#include "state/records/player.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kClaimShowSeconds = 0.4f;
constexpr int kToastOrder = 910;

// Null for an id the table does not have, so callers check before they read a column.
const TableRow* achievementRow(int id) {
    return dm().ReadFromCSV("achievement")->findById(id);
}

// A column missing from the row reads as an empty string.
std::string cell(const TableRow& row, const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : found->second;
}

}  // namespace

// The counter is looked up by the row's type, so achievements of one type share a count and differ
// in their goal. An unknown id comes back with value 0 and goal 0, which finished() takes as done:
// a caller that acts on it must check the row itself.
EHAchievementPanel::Progress EHAchievementPanel::progressOf(int id) {
    Progress progress;
    const TableRow* row = achievementRow(id);
    if (!row) return progress;
    progress.goal = DataTables::getInteger(*row, "goal");
    progress.value = dm().getAchievementDataByType(cell(*row, "type"));
    // With no record for this id, received stays false.
    for (const RecordRef<GDEAchievementData>& record : dm().playerData->achievements()) {
        if (record->id() == id) progress.received = record->isRewardReceived();
    }
    return progress;
}

TW_COMPONENT(EHSingleAchievement) {
    TW_FIELD(nameText);
    TW_FIELD(descText);
    TW_FIELD(progressText);
    TW_FIELD(progressFore);
    TW_FIELD(rewardText);
    TW_FIELD(claimBtn);
    TW_FIELD(receivedMark);
    TW_OPERATION(claimBtnTapped);
}

// The id is set before the row is looked up, so a reused row never keeps the id of the achievement
// it showed before. An id without a table row hides the whole object.
void EHSingleAchievement::fill(int id) {
    achievementId = id;
    const TableRow* row = achievementRow(id);
    object().setActive(row != nullptr);
    if (!row) return;
    const EHAchievementPanel::Progress progress = EHAchievementPanel::progressOf(id);
    // The counter can run past the goal: 130 of 100 is shown as 100/100.
    const int shown = std::clamp(progress.value, 0, progress.goal);
    nameText->setText(T(cell(*row, "name")));
    descText->setText(T(cell(*row, "description"), progress.goal));
    progressText->setText(std::to_string(shown) + "/" + std::to_string(progress.goal));
    // 30 of 40 scales the bar to 0.75 of its width. A goal of 0 gives a full bar instead of a
    // division by zero.
    progressFore->scale = {progress.goal > 0 ? static_cast<float>(shown) / progress.goal : 1.0f, 1};
    // claimAchievement works out the same product for the payment, so the two must change
    // together.
    rewardText->setText(std::to_string(DataTables::getInteger(*row, "rewardDiamond") * BXConstants::achieveGemRatio));
    claimBtn->setActive(progress.finished() && !progress.received);
    receivedMark->setActive(progress.received);
}

void EHSingleAchievement::claimBtnTapped() {
    if (const Ref<EHAchievementPanel> panel = object().inParents<EHAchievementPanel>())
        panel->claimAchievement(achievementId);
}

TW_COMPONENT(EHAchievementPanel) {
    TW_FIELD(rows);
    TW_FIELD(scrollRect);
    TW_OPERATION(initAchievePanel);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(claimAchievement);
    TW_OPERATION(closeBtnTapped);
}

void EHAchievementPanel::onLoaded() {
    // A hidden panel is left alone; its texts change language at the next initAchievePanel.
    onLanguageChange(*this, [this] {
        if (object().activeInHierarchy()) initAchievePanel();
    });
}

// Goes by the player's records, not the table, so an achievement without a record is not listed.
void EHAchievementPanel::initAchievePanel() {
    std::vector<goals::AchievementState> states;
    for (const RecordRef<GDEAchievementData>& record : dm().playerData->achievements()) {
        const Progress progress = progressOf(record->id());
        states.push_back({record->id(), progress.finished(), progress.received});
    }
    const std::vector<int> order = goals::achievementOrder(states);
    // With 8 rows and 5 ids, the last three rows are hidden. With more ids than rows, the ids at
    // the end of the order are not shown.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < order.size()) {
            rows[i]->fill(order[i]);
        } else {
            rows[i]->object().setActive(false);
        }
    }
}

void EHAchievementPanel::resetScollViewPosition() {
    scrollRect->scrollToTop();
}

void EHAchievementPanel::claimAchievement(int id) {
    // A row that was never filled, or an id from a message, may name no deed; without a goal it would count as done.
    const TableRow* row = achievementRow(id);
    if (!row) return;
    const Progress progress = progressOf(id);
    if (progress.received) return;
    if (!progress.finished()) {
        WMPopoutController::CreatePopoutMessage(T("Achieve_NotDone"), kToastOrder);
        return;
    }
    // Worked out here so that the callback holds two plain numbers and needs neither the table row
    // nor the panel.
    const int gems = DataTables::getInteger(*row, "rewardDiamond") * BXConstants::achieveGemRatio;
    const auto payAndGrant = [id, gems] {
        // Marked received before the gems go in, so a second claim finds nothing to pay.
        if (progressOf(id).received) return;
        dm().setAchievementReceived(id);
        dm().ChangeGem(gems);
        WMPopoutController::CreatePopoutMessage(T("Achieve_Claimed", gems), kToastOrder);
    };
    Sequence shown = CommitGuard::IEPause(kClaimShowSeconds);
    CommitGuard::commitOn(object(), payAndGrant, std::move(shown));
    initAchievePanel();
}

void EHAchievementPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

}  // namespace tw
