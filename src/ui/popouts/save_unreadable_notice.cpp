/*
 * Runs a loop of two boxes from update(): next names the box to open, and the box's callback
 * either acts or sets next to the other box. Cancelling one question leads to the other, and the
 * loop rests once the store no longer reports a failed start.
 */
#include "ui/popouts/save_unreadable_notice.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "state/record_store.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

TW_COMPONENT(SaveUnreadableNotice) {}

namespace {

constexpr std::string_view kWhatToDoBox = "Windows/PopoutSaveUnreadable";

}  // namespace

void SaveUnreadableNotice::update() {
    // _showing empties when the box is destroyed, which is what lets the next one open.
    if (!GDEDataManager::StartFailed() || _showing || next == Box::None) return;
    const Ref<SaveUnreadableNotice> self(*this);
    // Cleared before the box opens, so that nothing more shows until an answer sets it; after
    // beginNewKingdom it stays None.
    if (std::exchange(next, Box::None) == Box::WhatToDo) {
        _showing = WMPopoutController::CreatePopoutAlertByFile(
            T("Tip"), T("SAVE_UNREADABLE_HINT"), WMPopoutController::kDefaultOrder, true,
            PopoutWindowAlertType::ConfrimOrCancel,
            [self](WMPopoutController&, PopoutWindowAlertActionType action) {
                // The box may outlive this notice.
                if (!self) return;
                if (action == PopoutWindowAlertActionType::OnConfirm) {
                    self->tryAgain();
                } else {
                    self->next = Box::NewKingdom;
                }
            },
            kWhatToDoBox);
    } else {
        _showing = WMPopoutController::CreatePopoutAlert(
            T("Tip"), T("NEW_GAME_OVER_UNREADABLE"), WMPopoutController::kDefaultOrder, true,
            PopoutWindowAlertType::ConfrimOrCancel, [self](WMPopoutController&, PopoutWindowAlertActionType action) {
                if (!self) return;
                if (action == PopoutWindowAlertActionType::OnConfirm) {
                    self->beginNewKingdom();
                } else {
                    self->next = Box::WhatToDo;
                }
            });
    }
}

void SaveUnreadableNotice::tryAgain() {
    GDEDataManager::Init(GDEDataManager::kDefaultsAsset);
    // The records were made from what the last look found; they are made again from what this one did.
    BXDataManager::Instance().SetupDatas();
    // If the save still cannot be read, the question comes back; if it loaded, StartFailed() keeps
    // update() from asking.
    next = Box::WhatToDo;
}

void SaveUnreadableNotice::beginNewKingdom() {
    GDEDataManager::StartAfresh();
}

}  // namespace tw
