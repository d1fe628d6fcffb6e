/*
 * Shows the player's invite code, the number of invited players and the reward rows, and passes
 * entered codes and claims on to the save manager. The panel's counts and codes are only read
 * here, and every row derives its state from them through rowClaimable and rowClaimed. A claim
 * stores the row's index in currRewarIndex and then calls addInviteNum, and getRewardGem turns
 * that index into gems. The red dot does not use the panel and asks the cloud for the count
 * itself.
 */
#include "goals/invite/eh_invite_panel.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "platform/device.h"
#include "services/online/cloud_save.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_save_manager.h"

namespace tw {

TW_COMPONENT(EHInvitePanel) {
    TW_FIELD(saveManager);
    TW_FIELD(myCodeText);
    TW_FIELD(inviteNumText);
    TW_FIELD(codeInput);
    TW_FIELD(hintText);
    TW_OPTIONAL(inviterText);
    TW_OPTIONAL(inputGroup);
    TW_OPERATION(inputCode);
    TW_OPERATION(copyCode);
    TW_OPERATION(closeBtnTapped);
}

TW_COMPONENT(EHSingleInvite) {
    TW_FIELD(reqNum);
    TW_FIELD(invitePanel);
    TW_OPTIONAL(titleText);
    TW_OPTIONAL(gemText);
    TW_OPTIONAL(getBtn);
    TW_OPTIONAL(doneMark);
    TW_OPTIONAL(lockMark);
    TW_OPERATION(getRewardBtnTapped);
}

TW_COMPONENT(EHReddotInvite, EHBasicRedDotController) {
    TW_OPTIONAL(saveManager);
}

void EHInvitePanel::start() {
    initInvitePanel();
}

void EHInvitePanel::initInvitePanel() {
    myCodeText->setText(myInviteCode);
    inviteNumText->setText(T("Invite_Count", inviteNum));
    hintText->setText("");
    // A code of full length is the sign that an inviter was entered. It swaps the input group for
    // the inviter's text, and inputCode uses the same test to refuse a second code.
    const bool entered = inviterCode.size() == EHSaveManager::kInviteCodeLength;
    if (inputGroup) inputGroup->setActive(!entered);
    if (inviterText) {
        inviterText->object().setActive(entered);
        inviterText->setText(entered ? T("Invite_Entered", inviterCode) : std::string());
    }
    for (const Ref<EHSingleInvite>& row : object().allInChildren<EHSingleInvite>(Search::All)) row->refresh();
}

// Pays by currRewarIndex, which counts from 0, so it has to be set before this call. An index
// outside the rows pays nothing.
void EHInvitePanel::getRewardGem() {
    if (currRewarIndex < 0 || currRewarIndex >= kRows || !saveManager) return;
    saveManager->getGem(kRowGems[static_cast<std::size_t>(currRewarIndex)]);
}

void EHInvitePanel::inputCode() {
    const std::string code = codeInput->text();
    // The level is tested before the code, so a player below it gets the popout whatever was
    // typed. After that a wrong length or the player's own code is refused, and last a second
    // inviter.
    if (BXDataManager::Instance().GetMaxPassLevel() < kLevelToEnterCode) {
        WMPopoutController::CreatePopoutMessage(T("Invite_LevelNeeded", kLevelToEnterCode));
        return;
    }
    if (code.size() != EHSaveManager::kInviteCodeLength || code == myInviteCode) {
        hintText->setText(T("Invite_3"));
        return;
    }
    if (inviterCode.size() == EHSaveManager::kInviteCodeLength) {
        hintText->setText(T("Invite_4"));
        return;
    }
    hintText->setText("");
    if (saveManager) saveManager->inputInviterCode(code);
}

void EHInvitePanel::copyCode() {
    // Before the code has come from the cloud there is nothing to hand out.
    if (myInviteCode.empty()) return;
    service<Device>().setClipboard(myInviteCode);
    WMPopoutController::CreatePopoutMessage(T("Invite_Copied"));
}

void EHInvitePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void EHSingleInvite::refresh() {
    const EHInvitePanel& panel = *invitePanel;
    if (titleText) titleText->setText(T("Invite_Row", reqNum));
    // reqNum counts from 1 and the gem list from 0. A reqNum outside 1 to kRows would read past
    // the list.
    if (gemText) gemText->setText(std::to_string(EHInvitePanel::kRowGems[static_cast<std::size_t>(reqNum - 1)]));
    if (getBtn) getBtn->setActive(panel.rowClaimable(reqNum));
    if (doneMark) doneMark->setActive(panel.rowClaimed(reqNum));
    // One mark shows at a time. With 2 rewards taken and 4 players invited, rows 1 and 2 are done,
    // 3 and 4 show the button, and 5 and 6 are locked.
    if (lockMark) lockMark->setActive(!panel.rowClaimable(reqNum) && !panel.rowClaimed(reqNum));
}

void EHSingleInvite::getRewardBtnTapped() {
    EHInvitePanel& panel = *invitePanel;
    // Rows are claimed in order. With 1 reward taken and 3 players invited, row 3 already shows
    // its button but is turned down until row 2 is claimed.
    if (reqNum > 1 && !panel.rowClaimed(reqNum - 1)) {
        WMPopoutController::CreatePopoutMessage(T("Invite_10"));
        return;
    }
    // Only a row that invited players have opened pays, and only once.
    if (!panel.rowClaimable(reqNum) || !panel.saveManager) return;
    // The index is stored before the call, because getRewardGem reads it to choose the gems.
    panel.currRewarIndex = reqNum - 1;
    panel.saveManager->addInviteNum();
}

void EHReddotInvite::CheckRedDot() {
    // The dot is hidden first, so a player who is not logged in, a failed request or an absent
    // record leaves it off.
    hideRedDot();
    if (!saveManager || !saveManager->isPlayerLogin()) return;
    cloud_save::findByUser(saveManager->getUserUniqId(),
                           [self = Ref<EHReddotInvite>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self || !ok || !found) return;
                               // A record without the field counts as 0 invites. The limit is
                               // inclusive, so a count of 4 can still show the dot and 5 cannot.
                               const int count = found->getInt("inviteCodeNum").value_or(0);
                               if (BXGameManager::Instance().DEBUG_SHOW_INVITE && count <= kMaxInvitesShown) {
                                   self->showRedDot();
                               }
                           });
}

}  // namespace tw
