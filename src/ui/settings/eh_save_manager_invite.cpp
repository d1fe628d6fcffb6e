/*
 * Carries the invite exchange between the player's cloud record, the inviter's record and the
 * invite panel. Requests that start from a tap raise the loading panel, look a record up, change
 * it and save it, and their answers only fill members and raise one success or failure flag. The
 * panel and the gems are handled by separate methods, showInvitePanel, onInviterStored and
 * onRewardCounted, which work on what the answers stored. Entering a code takes two writes:
 * inputInviterCode counts it on the inviter's record, and setInviterCode notes it on the player's
 * own, using the inviterCode member kept in between.
 */
#include <memory>

#include "core/flow/countdown.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/draws.h"
#include "engine/widgets/text.h"
#include "goals/invite/eh_invite_panel.h"
#include "goals/red_dots.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/services.h"
#include "services/online/cloud_save.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_save_manager.h"
#include "ui/settings/eh_setting_panel.h"

namespace tw {

namespace {

std::string gameData() {
    return std::string(cloud_save::kGameData);
}

}  // namespace

// A failed or empty answer changes nothing, so the reward stays at 500 gems, the invites stay
// closed and inviteOpenDataSuccess stays as it was. In an answer that arrives, a missing "state"
// counts as 0, and only the value 1 opens the invites.
void EHSaveManager::checkInviteOpenState() {
    service<CloudBackend>().find(
        std::string(cloud_save::kGameParam), "Param", "ALL", [self = Ref<EHSaveManager>(*this)](CloudReply reply) {
            if (!self || !reply.ok || reply.objects.empty()) return;
            const CloudObject& param = reply.objects.front();
            self->inviteRewardGemNum = param.getInt("inviteRewardGemNum").value_or(cloud_save::kDefaultInviteGems);
            self->inviteOpenState = param.getInt("state").value_or(0) == 1;
            self->inviteOpenDataSuccess = true;
        });
}

// Draws twelve characters from an alphabet of 57, which leaves out i, o, I, O and 0. The third
// argument differs between places: with millisecond at 250, the fourth character (i = 3) passes 1
// + 3 + 250 = 254. The length must stay kInviteCodeLength, because inviteBtnTapped replaces a
// stored code of another size.
std::string EHSaveManager::GetRandomInviteCode() {
    std::string code;
    for (int i = 0; i < kInviteCodeLength; ++i) {
        const auto millisecond = static_cast<int>(service<Clock>().now().ticks() / 10000 % 1000);
        const int index = DataDraws::Rand(0, static_cast<int>(kInviteAlphabet.size()), 1 + i + millisecond, 0);
        // The string_view index is not range checked, so the drawn number has to stay from 0 to
        // 56.
        code += kInviteAlphabet[static_cast<std::size_t>(index)];
    }
    return code;
}

void EHSaveManager::inviteBtnTapped() {
    if (!isPlayerLogin()) {
        popOutMsg(T("NOT_LOGIN"));
        return;
    }
    BXGameManager::Instance().DEBUG_SHOW_INVITE = false;
    // The dots go out on the tap itself, before the cloud answers, so they are hidden even when
    // the lookup then fails.
    if (redDotController) redDotController->hideRedDot();
    if (settingPanel) {
        for (const Ref<EHBasicRedDotController>& dot : {settingPanel->inviteRedDot1, settingPanel->inviteRedDot2}) {
            if (dot) dot->hideRedDot();
        }
    }
    if (loadingText) loadingText->setText(T("LOADING"));
    showLoading();
    const std::string user = getUserUniqId();
    // The callback holds its own copy of the user name and a Ref to this component. The Ref is
    // tested first, because the component may be gone by the time the answer comes.
    cloud_save::findByUser(user, [self = Ref<EHSaveManager>(*this), user](bool ok, std::optional<CloudObject> found) {
        if (!self) return;
        if (!ok) {
            self->downloadDataFailFlag = true;
            return;
        }
        // An object that only uploads wrote has no invite fields yet: they count as none.
        CloudObject object = found ? std::move(*found) : CloudObject{.className = gameData()};
        // An account without a record gets one under its own name with both counts at zero, so
        // that later lookups by user, as in setInviterCode and addInviteNum, have a record to
        // change.
        if (!found) {
            object.set("userName", user);
            object.set("inviterCode", std::string());
            object.set("inviteCodeNum", 0);
            object.set("inviteCodeGetNum", 0);
        }
        self->inviteNum = object.getInt("inviteCodeNum").value_or(0);
        self->inviteRewardGetNum = object.getInt("inviteCodeGetNum").value_or(0);
        self->myInviteCode = object.getString("inviteCode").value_or("");
        self->inviterCode = object.getString("inviterCode").value_or("");
        // A found record with a full code needs no write and succeeds at once. Otherwise a new
        // code is drawn and saved, and the counts already on a found record are kept.
        if (found && self->myInviteCode.size() == kInviteCodeLength) {
            self->inviteDataSuccessFlag = true;
            return;
        }
        self->myInviteCode = GetRandomInviteCode();
        object.set("inviteCode", self->myInviteCode);
        // Success is raised only once the save is confirmed, so the new code is not announced as
        // ready before it is stored.
        service<CloudBackend>().save(std::move(object), [self](CloudReply saved) {
            if (!self) return;
            (saved.ok ? self->inviteDataSuccessFlag : self->downloadDataFailFlag) = true;
        });
    });
}

// The four values must be copied before initInvitePanel runs, since the panel is set up from its
// own fields.
void EHSaveManager::showInvitePanel() {
    if (!invitePanel) return;
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(invitePanel->object()));
    invitePanel->inviteNum = inviteNum;
    invitePanel->inviteRewardGetNum = inviteRewardGetNum;
    invitePanel->myInviteCode = myInviteCode;
    invitePanel->inviterCode = inviterCode;
    invitePanel->initInvitePanel();
}

void EHSaveManager::inputInviterCode(std::string code) {
    // A call made while the loading panel shows is dropped before inviterCode is overwritten, so
    // the code of a running request stays in place for setInviterCode.
    if (loadingShown()) return;
    inviterCode = code;
    if (loadingText) loadingText->setText(T("LOADING"));
    showLoading();
    logInfo("invite code lookup started");
    service<CloudBackend>().find(gameData(), "inviteCode", code, [self = Ref<EHSaveManager>(*this)](CloudReply reply) {
        if (!self) return;
        if (!reply.ok || reply.objects.empty()) {
            self->downloadDataFailFlag = true;
            return;
        }
        CloudObject inviter = std::move(reply.objects.front());
        // This record belongs to the player who gave out the code, not to the one typing it. A
        // missing count is taken as 0 and becomes 1; a count of 4 becomes 5.
        inviter.set("inviteCodeNum", inviter.getInt("inviteCodeNum").value_or(0) + 1);
        service<CloudBackend>().save(std::move(inviter), [self](CloudReply saved) {
            if (!self) return;
            (saved.ok ? self->inviterCodeExistFlag : self->downloadDataFailFlag) = true;
        });
    });
}

// Needs inviterCode to be set by inputInviterCode first. A missing record is a failure here,
// whereas inviteBtnTapped would create one.
void EHSaveManager::setInviterCode() {
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHSaveManager>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self) return;
                               if (!ok || !found) {
                                   self->downloadDataFailFlag = true;
                                   return;
                               }
                               found->set("inviterCode", self->inviterCode);
                               service<CloudBackend>().save(std::move(*found), [self](CloudReply saved) {
                                   if (!self) return;
                                   (saved.ok ? self->inviterCodeSuccessFlag : self->downloadDataFailFlag) = true;
                               });
                           });
}

// The panel is optional, but the gems are paid either way. The amount is the one
// checkInviteOpenState last stored.
void EHSaveManager::onInviterStored() {
    if (invitePanel) {
        invitePanel->inviterCode = inviterCode;
        invitePanel->initInvitePanel();
    }
    getGem(inviteRewardGemNum);
}

// Counts one more claimed reward on the player's own record. No gems move here: the flag raised by
// a confirmed save stands for the count, and the panel's reward is asked for in onRewardCounted.
void EHSaveManager::addInviteNum() {
    if (loadingShown()) return;
    if (loadingText) loadingText->setText(T("LOADING"));
    showLoading();
    cloud_save::findByUser(getUserUniqId(),
                           [self = Ref<EHSaveManager>(*this)](bool ok, std::optional<CloudObject> found) {
                               if (!self) return;
                               if (!ok || !found) {
                                   self->downloadDataFailFlag = true;
                                   return;
                               }
                               found->set("inviteCodeGetNum", found->getInt("inviteCodeGetNum").value_or(0) + 1);
                               service<CloudBackend>().save(std::move(*found), [self](CloudReply saved) {
                                   if (!self) return;
                                   (saved.ok ? self->inviteRewardAddNumSuccessFlag : self->downloadDataFailFlag) = true;
                               });
                           });
}

void EHSaveManager::onRewardCounted() {
    if (!invitePanel) return;
    invitePanel->getRewardGem();
    // Raises the panel's own count by one to match the cloud, before the panel is set up again.
    invitePanel->inviteRewardGetNum += 1;
    invitePanel->initInvitePanel();
}

// The gems are added straight after the box is created, without waiting for the player to confirm
// it. For 500 the box shows " 500".
void EHSaveManager::getGem(int num) {
    WMPopoutController::CreateGemRewardsPopoutAlert(
        T("YouGetRewards"), " " + std::to_string(num), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutGemRewardConfirmCon");
    BXDataManager::Instance().ChangeGem(num);
}

}  // namespace tw
