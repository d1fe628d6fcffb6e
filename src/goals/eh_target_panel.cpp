/*
 * Fills the board of open targets and pays out the finished ones. initTargetPanel sorts the givers
 * and hands one to each row, and the row keeps only that giver's id and reads the target and its
 * table row afresh through dm(). A tapped claim button goes from the row up to claimTarget, which
 * checks the goal, packs the payout into one function for CommitGuard and redraws the board.
 * Progress, goals and wording come from the goals rules, so a row and a claim judge a target
 * alike.
 */
#include "goals/eh_target_panel.h"

#include <algorithm>

#include "core/constants.h"
#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/goal_rules.h"
#include "state/records/goals.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/council/eh_congress_panel.h"
#include "town/home/bx_home_scene.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kClaimShowSeconds = 0.4f;
constexpr int kToastOrder = 910;

}  // namespace

TW_COMPONENT(EHSingleTarget) {
    TW_FIELD(descText);
    TW_FIELD(progressText);
    TW_FIELD(progressFore);
    TW_FIELD(rewardGoldText);
    TW_FIELD(rewardGemText);
    TW_FIELD(claimBtn);
    TW_FIELD(goingMark);
    TW_OPERATION(claimBtnTapped);
}

// A giver without an open target, or with a target whose id has no table row, hides the whole row
// and counts as not done.
bool EHSingleTarget::fill(int giver) {
    npcId = giver;
    const RecordRef<GDETargetData> target = dm().getTarget(giver);
    const TableRow* row = target ? goals::targetRow(target->id()) : nullptr;
    if (!row) {
        object().setActive(false);
        return false;
    }
    object().setActive(true);
    const goals::Mission mission = goals::parseMission(row->at("mission"));
    // Progress is capped at the goal, so 12 of 10 reads "10/10" and the bar never grows past its
    // full width.
    const int progress = std::min(goals::targetProgress(*target, mission), mission.number);
    descText->setText(goals::missionText(row->at("description"), mission));
    progressText->setText(std::to_string(progress) + "/" + std::to_string(mission.number));
    // A goal of 0 would divide by zero, so it shows a full bar instead.
    progressFore->scale = {mission.number > 0 ? static_cast<float>(progress) / mission.number : 1.0f, 1};
    rewardGoldText->setText(Number(DataTables::getInteger(*row, "rewardGold")).ToString());
    // The table's diamonds are multiplied by targetGemRatio here and again in claimTarget. Change
    // both together, or the row promises a different sum than the claim pays.
    rewardGemText->setText(std::to_string(DataTables::getInteger(*row, "rewardDiamond") * BXConstants::targetGemRatio));
    const bool done = progress >= mission.number;
    claimBtn->setActive(done);
    goingMark->setActive(!done);
    return done;
}

// The row pays nothing itself. It passes its giver to the panel above it, and without such a panel
// the tap does nothing.
void EHSingleTarget::claimBtnTapped() {
    if (const Ref<EHTargetPanel> panel = object().inParents<EHTargetPanel>()) panel->claimTarget(npcId);
}

TW_COMPONENT(EHTargetPanel) {
    TW_FIELD(rows);
    TW_FIELD(scrollRect);
    TW_FIELD(emptyText);
    TW_OPTIONAL(window);
    TW_OPTIONAL(emptyWindowHeight);
    TW_OPERATION(initTargetPanel);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(claimTarget);
    TW_OPERATION(closeBtnTapped);
}

void EHTargetPanel::initTargetPanel() {
    // Finished targets first, so a claim is never below the fold; otherwise in the order they were given.
    std::vector<int> givers;
    for (const RecordRef<GDETargetData>& target : dm().playerData->targets()) givers.push_back(target->NPCID());
    // The partition is stable, so givers 3, 5, 8 with only 8 finished become 8, 3, 5. A target
    // without a table row counts as unfinished.
    std::stable_partition(givers.begin(), givers.end(), [](int giver) {
        const RecordRef<GDETargetData> target = dm().getTarget(giver);
        const TableRow* row = target ? goals::targetRow(target->id()) : nullptr;
        return row && goals::targetDone(*target, *row);
    });
    // Givers beyond the number of rows are not shown, and rows beyond the number of givers are
    // hidden.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < givers.size()) {
            rows[i]->fill(givers[i]);
        } else {
            rows[i]->object().setActive(false);
        }
    }
    // Looks at the rows and not at the givers, because fill may have hidden a row whose target is
    // not in the table.
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [](const Ref<EHSingleTarget>& row) { return row->object().activeSelf(); });
    emptyText->setActive(!any);
    // The resizing needs both optional fields. Without a window or with a height of 0 the layout
    // stays as it is.
    if (window && emptyWindowHeight > 0) {
        // The layout's height is read once, so that an empty board and a full one take turns without drifting.
        if (_fullWindowHeight <= 0) _fullWindowHeight = window->sizeDelta.y;
        window->sizeDelta.y = any ? _fullWindowHeight : emptyWindowHeight;
    }
}

void EHTargetPanel::resetScollViewPosition() {
    scrollRect->scrollToTop();
}

void EHTargetPanel::claimTarget(int npcId) {
    const RecordRef<GDETargetData> target = dm().getTarget(npcId);
    const TableRow* row = target ? goals::targetRow(target->id()) : nullptr;
    if (!row) return;
    // The goal is measured again at the tap, since the button shows only what was true when the
    // row was last filled.
    if (!goals::targetDone(*target, *row)) {
        WMPopoutController::CreatePopoutMessage(T("Target_NotDone"), kToastOrder);
        return;
    }
    const goals::Mission mission = goals::parseMission(row->at("mission"));
    const int gold = DataTables::getInteger(*row, "rewardGold");
    const int gems = DataTables::getInteger(*row, "rewardDiamond") * BXConstants::targetGemRatio;
    const bool mainMission = DataTables::getInteger(*row, "isMainMission") == 1;
    // Everything the payout needs is captured by value, so it uses neither the row pointer nor the
    // panel and looks the target up again when it runs.
    const auto payAndGrant = [npcId, mission, gold, gems, mainMission] {
        BXDataManager& m = dm();
        // The target is gone before anything is paid, so nothing can claim it twice.
        if (!m.getTarget(npcId)) return;
        // Deliveries leave the bag only after the check above, so a target that is already gone
        // takes no items.
        if (goals::deliversItems(mission)) goals::deliverItems(mission);
        m.removeTargetFromTargetList(npcId);
        // Only a giver below npcsNum is set back to Idle. Higher ids have no state changed here.
        if (npcId < BXConstants::npcsNum) m.setNpcState(npcId, BXConstants::NPCState::Idle);
        if (mainMission) m.settingData->mainMissionProgress.add(1);
        m.AddCoin(Number(gold));
        m.ChangeGem(gems);
        m.addTargetCoucilTargetCompleteNum();
        WMPopoutController::CreatePopoutMessage(T("Target_Claimed", Number(gold).ToString(), gems), kToastOrder);
    };
    Sequence shown = CommitGuard::IEPause(kClaimShowSeconds);
    CommitGuard::commitOn(object(), payAndGrant, std::move(shown));
    initTargetPanel();
}

void EHTargetPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
    // A claim here frees its council member, which the hall shows at once when it lies under the list.
    if (const Ref<EHCongressPanel> council = EHCongressPanel::Instance();
        council && council->object().activeInHierarchy())
        council->initCongressPanel();
}

void EHTargetPanel::onDisable() {
    // Its closing has told the home to redraw what the claims changed; once it is gone, whether the guide is done.
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance(); home && home->isActiveAndEnabled())
        home->checkGuideActiveSignState();
}

}  // namespace tw
