/*
 * Runs the council: idle NPCs are given missions, the player accepts them through a popup,
 * progress is measured again, and a done mission is handed in for coins and gems. The NPC record
 * holds the state and mission id, moving from Idle through MissionCanDispatch, MissionDispatched
 * and MissionDone back to Idle. The panel draws missions and binds each record to its cell; the
 * cell derives its texts, rewards and look from the record and the mission row. Records therefore
 * have to be changed first and the cells refreshed afterwards through updateNpcs or initNPCState.
 */
#include "town/council/eh_congress_panel.h"

#include "core/constants.h"
#include "core/time/time_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "goals/eh_target_panel.h"
#include "goals/red_dots.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "services/analytics/af_helper.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/council/council_rules.h"
#include "town/home/eh_league.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/story/dialogs.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr int kHelpOrder = 902;
constexpr float kDotPulseScale = 1.2f;
constexpr float kDotPulseSeconds = 0.5f;
// The mission id is appended to form the preference key, as in "noRepeatMissionShowed12050".
constexpr char kShownKey[] = "noRepeatMissionShowed";
constexpr int kFirstRebirthDimension = 1;
// Main missions are offered only while the saved progress is below this id, so this id itself is
// not offered by checkMainMission.
constexpr int kLastMainMission = 12013;
/// The rows after the guide and main missions, from which a lone fallback is drawn.
constexpr std::size_t kFirstCouncilRow = BXConstants::trainMissionNum + BXConstants::mainMissionNum;

NPCState stateOf(const RecordRef<GDENpcData>& npc) {
    return static_cast<NPCState>(npc->state());
}

/// What the player holds of an "items" requirement, or 0 for another kind.
int heldCount(const council::Requirement& requirement) {
    if (requirement.kind == "material") return dm().getMaterialNum(requirement.kindId);
    if (requirement.kind == "potion") return dm().getPotionNum(requirement.kindId);
    return 0;
}

// The contents of the dialog's lines are joined with nothing between them.
std::string dialogText(const std::string& text) {
    std::string message;
    for (const WMSceneDialog_Dialog& line : WMDialogsManager::createADialog(text, false)) message += line.content;
    return message;
}

// A cell without a layer of its own uses the home's singleton, and nothing happens if neither
// exists.
void hideDialogLayer(const Ref<EHHomeUIController>& layer) {
    const Ref<EHHomeUIController> shown = layer ? layer : EHHomeUIController::Instance();
    if (shown) shown->HideDialogLayer();
}

}  // namespace

// ----- NPC -----

TW_COMPONENT(EHCongressNPC) {
    TW_FIELD(npcId);
    TW_FIELD(npcImg);
    TW_FIELD(npcStateSprite);
    TW_FIELD(npcTextColor);
    TW_FIELD(stateImg);
    TW_FIELD(stateText);
    TW_FIELD(completeGo);
    TW_FIELD(reddotImg);
    TW_FIELD(greendotImg);
    TW_FIELD(npcBtn);
    TW_OPTIONAL(uiController);
    TW_OPTIONAL(dialogsManager);
    TW_OPTIONAL(congressPanel);
    TW_OPERATION(initNPCState);
    TW_OPERATION(npcBtnTapped);
}

int EHCongressNPC::getTagetReqId() const {
    return council::parseRequirement(targetMission).kindId;
}

int EHCongressNPC::getTagetReqNum() const {
    return council::parseRequirement(targetMission).number;
}

// Gives the text that replaces "{0}" in mission texts. For the hire kinds the first four
// characters are cut and the rest is translated, so "hireMage" looks up "Mage"; forge and boss
// kinds show the bare id. Any other kind gives an empty name.
std::string EHCongressNPC::getTagetReqName(int id, const std::string& kind) {
    constexpr std::size_t kHirePrefix = 4;
    if (kind == "potion") return dm().getPotionNameById(id);
    if (kind == "material") return dm().getMaterialNameById(id);
    if (kind.find("hire") != std::string::npos) return kind.size() > kHirePrefix ? T(kind.substr(kHirePrefix)) : "";
    if (kind.find("forge") != std::string::npos || kind == "killBoss") return std::to_string(id);
    return "";
}

// Rebuilds all the cached mission fields from the record's mission id, then lets the measured
// progress move the state. It has to run after the record is bound or changed, because the popups
// and the hand-in read these cached fields.
void EHCongressNPC::checkNPCState() {
    const TableRow* row = npc ? EHCongressPanel::missionRow(npc->targetId()) : nullptr;
    // A mission id without a row leaves the NPC with no texts and nothing to count.
    const council::Mission mission = row ? council::parseMission(*row) : council::Mission{};
    // The multiplier is applied here and the result kept, so the popup and the payment use the
    // same amount.
    targetBonusGoldNum = council::rewardGold(mission, dm().getDoubleCoinRatio());
    targetBonusGemNum = mission.rewardDiamond * BXConstants::targetGemRatio;
    targetType = mission.type;
    targetMission = row ? row->at("mission") : std::string();
    const council::Requirement& need = mission.requirement;
    const std::string name = getTagetReqName(need.kindId, need.kind);
    // An empty key stays empty and is not passed to the translator.
    const auto text = [&](const std::string& key) {
        return key.empty() ? std::string() : council::fillMissionText(T(key), name, need.number);
    };
    targetDes = text(mission.description);
    targetDialog = text(mission.dialog);
    targetDialogComplete = text(mission.dialogComplete);
    isMainMission = mission.isMainMission;
    // The fields above are already reset at this point, so a cell that lost its record does not
    // keep the previous mission's texts or rewards.
    if (!npc) return;

    int progress = 0;
    if (!row) {
        progress = 0;
    } else if (targetType == "items") {
        // These kinds are measured from what the player has now rather than from a counter, so a
        // done mission falls back to dispatched if the materials are spent elsewhere.
        if (need.kind == "material" || need.kind == "potion")
            progress = heldCount(need);
        else if (need.kind == "castleLv")
            progress = dm().getMainCastleLevel();
        else if (need.kind == "passLv")
            progress = dm().GetMaxPassLevel();
        else if (need.kind == "upgradeWood")
            progress = dm().getWoodMineLv();
    } else {
        // Other types are counted under this NPC's id, the same id that addTarget registers.
        progress = dm().getTargetProgressNum(npcId);
    }
    // Without a row there is nothing to reach.
    const int required = row ? need.number : 1;
    // With no row this compares 0 with 1, so the mission cannot become done and pay out.
    npc->state(static_cast<int>(council::evaluate(stateOf(npc), progress, required)));
}

// Index 0 is the look of an offer and 1 that of a finished mission; it selects the sprite and text
// colour and also decides whether the completion mark shows. An index past either list leaves that
// part as it was.
void EHCongressNPC::showState(int sprite, const std::string& key, const Ref<Object>& dot, const Ref<Object>& other) {
    object().setActive(true);
    const auto index = static_cast<std::size_t>(sprite);
    if (stateImg && index < npcStateSprite.size()) stateImg->setSprite(npcStateSprite[index]);
    stateText->setText(T(key));
    if (index < npcTextColor.size()) stateText->color = npcTextColor[index];
    completeGo->setActive(sprite == 1);
    other->setActive(false);
    // Cells are refreshed repeatedly, so the old pulse has to end before a new one starts, or
    // several would drive the dots at once. The scale is then reset because a stopped pulse can
    // leave the dot at any size up to 1.2.
    _dotPulse.kill();
    dot->setActive(true);
    dot->setScale(1);
    _dotPulse = tween::scale(dot, kDotPulseScale, kDotPulseSeconds).yoyo().ease(Ease::InOutSine);
    npcBtn->interactable = true;
}

// Brings the cell in line with its record. The state is re-evaluated before the switch, so a
// mission that has just reached its number is shown as done in the same call.
void EHCongressNPC::initNPCState() {
    EHTimeManager::Instance().checkRealNetTime(false);
    checkNPCState();
    // Cleared up front and set only in the done case, since npcBtnTapped uses it to choose between
    // the two popups.
    isMissionDone = false;
    if (!npc) return;
    switch (stateOf(npc)) {
        case NPCState::Idle:
        case NPCState::MissionDispatched:
            // An NPC with nothing to offer or still waiting is hidden entirely; refreshEmptyHint
            // relies on this active flag.
            object().setActive(false);
            completeGo->setActive(false);
            reddotImg->setActive(false);
            greendotImg->setActive(false);
            npcBtn->interactable = false;
            break;
        case NPCState::MissionCanDispatch: showState(0, "ClickOpen", reddotImg, greendotImg); break;
        case NPCState::MissionDone:
            showState(1, "ClickComplete", greendotImg, reddotImg);
            isMissionDone = true;
            break;
    }
}

void EHCongressNPC::npcBtnTapped() {
    if (!dm().checkIfPlayerFinishGuideTarget()) {
        WMPopoutController::CreatePopoutMessage(T("FINISH_INTRO_TARGET_FIRST"), kToastOrder);
        return;
    }
    if (isMissionDone)
        showDialogComplete();
    else
        showDialog();
}

void EHCongressNPC::showDialog() {
    // The answer arrives after this method has returned, so the callback tests the reference
    // before touching the cell.
    const Ref<EHCongressNPC> self(this);
    WMPopoutController::CreatePopoutAlertInCongress(
        T("AcceptQuest") + targetDes + "?", dialogText(targetDialog), kToastOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (!self) return;
            if (answer == PopoutWindowAlertActionType::OnCancel) hideDialogLayer(self->uiController);
            if (answer != PopoutWindowAlertActionType::OnConfirm) return;
            hideDialogLayer(self->uiController);
            // A second answer for the same offer finds the NPC no longer offering.
            if (!self->npc || stateOf(self->npc) != NPCState::MissionCanDispatch) return;
            // The order matters: the state has to be dispatched and the target registered before
            // initNPCState measures progress. If the player already holds the 5 materials asked
            // for, the cell goes straight to done here.
            self->npc->state(static_cast<int>(NPCState::MissionDispatched));
            self->addTarget();
            self->initNPCState();
        },
        0, "", "");
}

// Shows the cached rewards and leaves every change to handIn, so cancelling costs nothing and the
// mission stays done.
void EHCongressNPC::showDialogComplete() {
    const Ref<EHCongressNPC> self(this);
    WMPopoutController::CreatePopoutAlertInCongress(
        T("CompleteQuest") + targetDes + "?", dialogText(targetDialogComplete), kToastOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (!self) return;
            if (answer == PopoutWindowAlertActionType::OnCancel) hideDialogLayer(self->uiController);
            if (answer == PopoutWindowAlertActionType::OnConfirm) self->handIn();
        },
        1, std::to_string(targetBonusGoldNum), std::to_string(targetBonusGemNum));
}

void EHCongressNPC::handIn() {
    // Only a mission that is still done pays: a second answer, or one after the items went, finds nothing.
    if (!npc || stateOf(npc) != NPCState::MissionDone) return;
    // Payment, the return to Idle and the removal of the target form one step, which the guard
    // receives whole. Setting Idle here is what makes a repeated handIn stop at the state check
    // above.
    const auto payAndFree = [this] {
        dm().AddCoin(targetBonusGoldNum);
        dm().ChangeGem(targetBonusGemNum);
        npc->state(static_cast<int>(NPCState::Idle));
        dm().removeTargetFromTargetList(npcId);
        dm().addTargetCoucilTargetCompleteNum();
        hideDialogLayer(uiController);
        dm().addAchievementDataByType("finishTarget", 1);
        // Uses the cached type and requirement of the mission being paid, not a fresh read of the
        // row.
        checkIfConsumeItem();
        if (isMainMission) {
            GDESettingData& settings = *dm().settingData;
            // The progress value is itself a mission id: finishing 12005 stores 12006, which
            // checkMainMission offers next.
            settings.mainMissionProgress(settings.mainMissionProgress() + 1);
        }
    };
    // The guard is looked up on the panel's object; a cell without a panel, or a panel without a
    // guard, runs the step directly.
    const Ref<CommitGuard> guard = congressPanel ? congressPanel->object().get<CommitGuard>() : Ref<CommitGuard>();
    if (guard)
        guard->commit(payAndFree);
    else
        payAndFree();
    // All cells are refreshed, not just this one, because the items handed in may have counted for
    // another NPC. If two missions want 5 of one material and 7 are held, both show as done; after
    // the first takes 5, the second returns to dispatched.
    if (congressPanel) congressPanel->updateNpcs();
}

void EHCongressNPC::addTarget() {
    const TableRow* row = npc ? EHCongressPanel::missionRow(npc->targetId()) : nullptr;
    // A mission id without a row registers nothing, although showDialog has already set the NPC to
    // dispatched.
    if (!row) return;
    const council::Mission mission = council::parseMission(*row);
    dm().addToTargetList(mission.id, mission.requirement.kind, mission.requirement.kindId, mission.type, npcId);
}

// Only materials and potions are taken. Level requirements also have the type "items", but
// reaching a level costs nothing.
void EHCongressNPC::checkIfConsumeItem() {
    if (targetType != "items") return;
    const council::Requirement need = council::parseRequirement(targetMission);
    if (need.kind == "material") dm().consumeMaterial(need.kindId, need.number);
    if (need.kind == "potion") dm().consumePotion(need.kindId, need.number);
}

// ----- Panel -----

TW_COMPONENT(EHCongressPanel) {
    TW_FIELD(congressNPCs);
    TW_FIELD(NPC_INUSE_COUNT);
    TW_FIELD(targetPanel);
    // The two badges and the hint are tested before use, and tutsController falls back to its
    // singleton, so a scene may leave them unset.
    TW_OPTIONAL(redDotController);
    TW_OPTIONAL(targetRedDotController);
    TW_OPTIONAL(tutsController);
    TW_OPTIONAL(emptyHint);
    TW_OPTIONAL(one);
    TW_OPTIONAL(two);
    TW_OPTIONAL(three);
    TW_OPERATION(initCongressPanel);
    TW_OPERATION(checkFirstTimeReborn);
    TW_OPERATION(updateNpcs);
    TW_OPERATION(refreshNpcs);
    TW_OPERATION(refreshBtnTapped);
    TW_OPERATION(targetBtnTapped);
    TW_OPERATION(InfoBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(checkMainMission);
    TW_OPERATION(Debug_JumpMissionOne);
    TW_OPERATION(Debug_JumpMissiontwo);
    TW_OPERATION(Debug_JumpMissionthree);
}

void EHCongressPanel::wake() {
    s_instance = Ref<EHCongressPanel>(this);
}

void EHCongressPanel::onDestroy() {
    // Cleared only if it still points here, so destroying an old panel after a new one has woken
    // keeps the new instance reachable.
    if (s_instance.get() == this) s_instance = {};
}

// Index 0 is the record with key "NPC1". Records are matched by key, so their order in the list
// does not matter; the result is null when none matches, and callers have to test for it.
RecordRef<GDENpcData> EHCongressPanel::npcRecord(int index) {
    const std::string key = "NPC" + std::to_string(index + 1);
    for (const RecordRef<GDENpcData>& npc : dm().playerData->npcs())
        if (npc->Key() == key) return npc;
    return nullptr;
}

// Null when the table has no such id, which callers treat as a mission with nothing to count.
const TableRow* EHCongressPanel::missionRow(int id) {
    return dm().ReadFromCSV("target")->findById(id);
}

int EHCongressPanel::getInteger(const std::string& text) {
    return DataTables::getInteger(text);
}

void EHCongressPanel::initCongressPanel() {
    // The council's own badge asks the council again when it is checked from here.
    if (_refreshing) return;
    showNPCs();
}

// Draws first and updates afterwards, so new offers appear at once. The stamp is renewed even when
// no NPC was idle, so a seat freed just after a draw can stay empty until the next opening that
// finds 30 seconds gone by.
void EHCongressPanel::showNPCs() {
    const DateTime now = BXDataManager::getMyCurrTime();
    GDESettingData& settings = *dm().settingData;
    if (council::drawDue(settings.missionRefreshTime(), now)) {
        refreshNpcs();
        settings.missionRefreshTime(now.stamp());
    }
    updateNpcs();
}

// Collects copies of the rows that fit the castle level, best level and repeat rule. The result
// can be empty only when the table has no rows past the guide and main missions.
std::vector<TableRow> EHCongressPanel::getTargetsData() {
    const TableList table = dm().ReadFromCSV("target");
    const int castle = dm().getMainCastleLevel();
    const int best = dm().GetMaxPassLevel();
    const auto shownBefore = [](int id) { return service<PlayerPrefs>().GetInt(kShownKey + std::to_string(id)) != 0; };
    std::vector<TableRow> rows;
    for (const TableRow& row : table)
        if (council::drawable(row, castle, best, shownBefore)) rows.push_back(row);
    // The fallback ignores the level windows and the repeat rule, so that a player whom no row
    // fits still gets one council mission. All NPCs drawing in that round then share it.
    if (rows.empty() && table.size() > kFirstCouncilRow)
        rows.push_back(table[static_cast<std::size_t>(
            randomRange(static_cast<int>(kFirstCouncilRow), static_cast<int>(table.size())))]);
    return rows;
}

void EHCongressPanel::refreshNpcs() {
    const std::vector<TableRow> rows = getTargetsData();
    if (rows.empty()) return;
    for (int i = 0; i < NPC_INUSE_COUNT; ++i) {
        const RecordRef<GDENpcData> npc = npcRecord(i);
        // Only idle NPCs draw, so an open offer or a running mission is never replaced here.
        if (!npc || stateOf(npc) != NPCState::Idle) continue;
        // Ten times the clock leaves room for the index: at time value 500 the NPCs get seeds
        // 5000, 5001 and 5002, and a second later 5010 onwards, so neighbouring NPCs and seconds
        // do not share a seed.
        service<Random>().seed(council::drawSeed(i, BXDataManager::getMyCurrTime()));
        // The chosen row stays in the list, so two NPCs can be given the same mission.
        const TableRow& row = rows[static_cast<std::size_t>(randomIndex(rows.size()))];
        dm().setNpcState(i, NPCState::MissionCanDispatch);
        dm().setNpcTargetId(i, DataTables::getInteger(row, "id"));
    }
}

// Binds each record to its cell and refreshes the cell, then the hint and the badge, which depend
// on the outcome. The loop stops at the shorter of the configured count and the cell list.
void EHCongressPanel::updateNpcs() {
    for (int i = 0; i < NPC_INUSE_COUNT && i < static_cast<int>(congressNPCs.size()); ++i) {
        const RecordRef<GDENpcData> npc = npcRecord(i);
        if (npc && stateOf(npc) == NPCState::MissionDispatched) {
            const TableRow* row = missionRow(npc->targetId());
            if (row && row->count("type") && row->at("type") == "items") {
                const council::Requirement need = council::parseRequirement(row->at("mission"));
                // Only materials and potions can pass here with a positive number; heldCount gives
                // 0 for level kinds, which initNPCState measures a few lines further down.
                const bool held = heldCount(need) >= need.number;
                if (held) npc->state(static_cast<int>(NPCState::MissionDone));
            }
        }
        congressNPCs[static_cast<std::size_t>(i)]->npc = npc;
        congressNPCs[static_cast<std::size_t>(i)]->initNPCState();
    }
    // Has to follow the loop, because it reads which cells the loop left active.
    refreshEmptyHint();
    if (redDotController && !_refreshing) {
        // While the badge is checking, a call back into initCongressPanel returns early and a
        // nested updateNpcs skips this block, which prevents endless recursion.
        _refreshing = true;
        redDotController->CheckRedDot();
        _refreshing = false;
    }
}

void EHCongressPanel::refreshEmptyHint() {
    if (!emptyHint) return;
    bool anyone = false;
    for (const Ref<EHCongressNPC>& cell : congressNPCs) anyone |= cell && cell->object().activeSelf();
    emptyHint->setActive(!anyone);
}

// Offers the next main mission through the first NPC, in dimension 0 only. A council mission
// already held by that NPC is left alone, so the main mission waits until the seat is idle again.
void EHCongressPanel::checkMainMission() {
    GDESettingData& settings = *dm().settingData;
    if (dm().GetDimension() != 0 || settings.mainMissionProgress() >= kLastMainMission) return;
    const RecordRef<GDENpcData> first = npcRecord(0);
    if (!first || stateOf(first) != NPCState::Idle) return;
    dm().setNpcState(0, NPCState::MissionCanDispatch);
    dm().setNpcTargetId(0, settings.mainMissionProgress());
}

void EHCongressPanel::checkFirstTimeReborn() {
    GDESettingData& settings = *dm().settingData;
    if (dm().GetDimension() != kFirstRebirthDimension || settings.tut_reborn_enter_congress() != 0) return;
    // Stored before the story is looked up, so the scene is tried once even if no story controller
    // is found.
    settings.tut_reborn_enter_congress(1);
    const Ref<EHTutsController> story = tutsController ? tutsController : EHTutsController::Instance();
    if (story) story->showDiaRebornFirstTimeEnterCongress();
}

// Draws without asking whether one is due, then writes the stamp so the 30-second wait starts
// again from this tap.
void EHCongressPanel::refreshBtnTapped() {
    refreshNpcs();
    dm().settingData->missionRefreshTime(BXDataManager::getMyCurrTime().stamp());
    updateNpcs();
}

void EHCongressPanel::targetBtnTapped() {
    const Ref<Object> panel(targetPanel->object());
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(panel);
    targetPanel->initTargetPanel();
}

void EHCongressPanel::InfoBtnTapped() {
    WMPopoutController::CreateForgeUnlockPopoutAlert(T("Tip"), T("help_congress"), kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {},
                                                     "Windows/PopoutForgeUnlockConfirmCon");
}

void EHCongressPanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
    // Accepting and handing in missions change the target list, so its badge is checked again as
    // the panel closes.
    if (targetRedDotController) targetRedDotController->CheckRedDot();
}

// Writes only the mission id: the NPC's state stays as it was, and the cell shows the new mission
// after the next updateNpcs.
void EHCongressPanel::debugJump(int npcIndex, const Ref<TextInput>& field) {
    const int id = field ? getInteger(field->text()) : 0;
    if (id < 1) {
        WMPopoutController::CreatePopoutMessage("Text empty or error", kToastOrder);
        return;
    }
    if (const RecordRef<GDENpcData> npc = npcRecord(npcIndex)) npc->targetId(id);
}

}  // namespace tw
