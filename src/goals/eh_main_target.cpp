/*
 * Shows the main quest in force, leads the player to where it is done, and pays it. The id in
 * force picks the table row, while a separate record holds the count; syncRecord brings that
 * record onto the id and has to run before progress is read. A claim moves the id on, syncs the
 * record and then pays. Its closing sequence posts RefreshState, which this component also
 * observes, so the view is drawn again.
 */
#include "goals/eh_main_target.h"

#include <algorithm>

#include "core/notification_center.h"
#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/goal_rules.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "state/records/goals.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "town/home/eh_league.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/commit_guard.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kClaimShowSeconds = 0.4f;
constexpr int kToastOrder = 910;

// Where the go button leads, by the row's "target" column.
enum Destination { Tavern = 0, KnightsUp = 1, LevelSelect = 2, Castle = 3, Forge = 4, Mines = 5 };

// Looked up afresh on each call, since a claim changes the id in force. May be null, and then
// there is no quest to show.
const TableRow* currentRow() {
    return goals::mainTargetRow(goals::currentMainTargetId());
}

}  // namespace

TW_COMPONENT(EHMainTarget) {
    TW_FIELD(view);
    TW_FIELD(descText);
    TW_FIELD(progressText);
    TW_FIELD(progressFore);
    TW_FIELD(rewardText);
    TW_FIELD(goBtn);
    TW_FIELD(claimBtn);
    TW_OPERATION(initMainTarget);
    TW_OPERATION(TargetStateBtnTapped);
    TW_OPERATION(claimBtnTapped);
    TW_OPERATION(RefreshState);
}

void EHMainTarget::start() {
    // Whatever a closing panel changed may have moved the quest on.
    NotificationCenter::DefaultCenter().AddObserver(Ref<Component>(this), notices::RefreshState);
    // The texts are stored already translated, so a new language needs them set again.
    onLanguageChange(*this, [this] { initMainTarget(false); });
    initMainTarget(false);
}

// Does nothing while the record is already on the quest in force. A new id, or the
// refreshMainTarget flag on the same id, starts the count again from 0.
void EHMainTarget::syncRecord() {
    GDEPlayerData& player = *dm().playerData;
    const int id = goals::currentMainTargetId();
    const TableRow* row = goals::mainTargetRow(id);
    RecordRef<GDETargetData> target = player.mainTarget();
    if (!row || !target) return;
    // Every redraw passes through here; without this return each one would wipe the player's
    // count.
    if (target->id() == id && !player.refreshMainTarget()) return;
    const goals::Mission mission = goals::parseMission(row->at("mission"));
    target->id(id);
    target->targetNum(0);
    target->missionType(row->at("type"));
    target->targetType(mission.kind);
    target->targetID(mission.id);
    player.mainTargetID(id);
    // Left set, the flag would restart the count at the next call too.
    player.refreshMainTarget(false);
}

// The record must carry the id in force, so a count left from an earlier quest cannot complete the
// current one. It does not sync the record itself, and answers false when the row or the record is
// missing.
bool EHMainTarget::isDone() {
    const TableRow* row = currentRow();
    const RecordRef<GDETargetData> target = dm().playerData->mainTarget();
    return row && target && target->id() == goals::currentMainTargetId() && goals::targetDone(*target, *row);
}

// The argument has no effect: both values draw the same view.
void EHMainTarget::initMainTarget(bool /*addNewTarget*/) {
    const TableRow* row = currentRow();
    const bool shown = row && dm().settingData->tut_deco() != 0;
    view->setActive(shown);
    if (!shown) return;
    // Comes before the progress is read, or a quest just put in force would be measured by the
    // count of the one before.
    syncRecord();
    const goals::Mission mission = goals::parseMission(row->at("mission"));
    // Capped at the number asked for, so 7 of 5 reads 5/5 and the bar stops at full width.
    const int progress = std::min(goals::targetProgress(*dm().playerData->mainTarget(), mission), mission.number);
    const bool done = progress >= mission.number;
    // A quest to hire cannot go on while the guild has no room: it says so rather than ask for the hire.
    const bool noRoom = !done && goals::asksForHires(mission) && !dm().checkIfCanHireKnight();
    descText->setText(noRoom ? T("GuildFull") : goals::missionText(row->at("description"), mission));
    progressText->setText(std::to_string(progress) + "/" + std::to_string(mission.number));
    progressFore->scale = {mission.number > 0 ? static_cast<float>(progress) / mission.number : 1.0f, 1};
    rewardText->setText(Number(DataTables::getInteger(*row, "rewardGold")).ToString());
    // Exactly one of the two buttons is shown.
    goBtn->setActive(!done);
    claimBtn->setActive(done);
}

// One tap serves both states: a finished quest is claimed, an unfinished one opens the place named
// by its row. If that place is not found in the scenes, or the number is none of the known
// destinations, the tap does nothing.
void EHMainTarget::TargetStateBtnTapped() {
    const TableRow* row = currentRow();
    if (!row) return;
    if (isDone()) {
        claimBtnTapped();
        return;
    }
    const Ref<BXHomeScene> home = BXHomeScene::Instance();
    const Ref<EHLeague> league = scenes().findFirst<EHLeague>(Search::All);
    switch (DataTables::getInteger(*row, "target")) {
        case Tavern:
            if (league) league->hireBtnTapped();
            break;
        case KnightsUp:
            if (const Ref<EHKnightsUpPanel> hub = scenes().findFirst<EHKnightsUpPanel>(Search::All)) hub->showPanel();
            break;
        case LevelSelect:
            if (home) home->GameStartBtnTapped();
            break;
        case Castle:
            if (league) league->upgradeBtnTapped();
            break;
        case Forge:
            if (home) home->ForgeBtnTapped();
            break;
        case Mines:
            if (home) home->MineBtnTapped();
            break;
        default: break;
    }
}

void EHMainTarget::claimBtnTapped() {
    if (!isDone()) return;
    // Needs no null check, since isDone has just answered true only with a row present.
    const TableRow* row = currentRow();
    const int id = goals::currentMainTargetId();
    // Both amounts are read before the id moves on; after that, currentRow would give the next
    // quest's reward.
    const int gold = DataTables::getInteger(*row, "rewardGold");
    const int gems = DataTables::getInteger(*row, "rewardDiamond");
    // Captures values only. isDone and syncRecord are static, so the payment does not depend on
    // this component.
    const auto payAndGrant = [id, gold, gems] {
        // The next quest is put in force before the reward, so the same one is never paid twice.
        if (goals::currentMainTargetId() != id || !isDone()) return;
        // Quests follow one another by id: quest 4 hands over to quest 5.
        dm().playerData->mainTargetID(id + 1);
        syncRecord();
        dm().AddCoin(Number(gold));
        dm().ChangeGem(gems);
        WMPopoutController::CreatePopoutMessage(T("Target_Claimed", Number(gold).ToString(), gems), kToastOrder);
    };
    Sequence shown = IEClaimShown();
    CommitGuard::commitOn(object(), payAndGrant, std::move(shown));
    // Redraws at once, without waiting for the refresh that IEClaimShown posts later.
    initMainTarget(true);
}

// The notice goes out only after the wait, and reaches whatever observes RefreshState, this
// component included.
Sequence EHMainTarget::IEClaimShown() {
    co_await waitSeconds(kClaimShowSeconds);
    NotificationCenter::DefaultCenter().PostNotification(Ref<Component>(this), notices::RefreshState);
}

}  // namespace tw
