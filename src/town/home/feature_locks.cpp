/*
 * Decides whether a home feature is open by comparing the shown kingdom level with a required one.
 * Buttons ask passFeatureGate, which also marks a first visit, and padlocks ask initLock; both
 * read the same level table, so they agree on an index.
 */
#include "town/home/feature_locks.h"

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "knights/hire/new_class_unlock_panel.h"
#include "skills/divine/ability_data.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/bx_home_scene.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {
constexpr int kUnlockToastOrder = 901;
}  // namespace

TW_COMPONENT(EHSingleLock) {
    TW_FIELD(index);
    TW_OPTIONAL(gate);
    TW_FIELD(lockImg);
    TW_OPTIONAL(needText);
    TW_OPERATION(initLock);
}

int shownKingdomLevel() {
    // A saved level of 0 is shown as 1, so a feature that asks for 2 opens at saved level 1.
    return BXDataManager::Instance().playerData->kingdomLv() + 1;
}

int requiredKingdomLevel(int index) {
    if (index < 0 || index >= static_cast<int>(kFeatureUnlockLevels.size())) return 0;
    return kFeatureUnlockLevels[static_cast<std::size_t>(index)];
}

void createUnlockPopMsg(int level) {
    WMPopoutController::CreatePopoutMessage(T("C7UpgradeLv", level), kUnlockToastOrder);
}

bool passFeatureGate(int index) {
    const int required = requiredKingdomLevel(index);
    // Index 9 asks for 17: a saved level of 15 is shown as 16 and refused, while 16 passes.
    if (shownKingdomLevel() < required) {
        createUnlockPopMsg(required);
        return false;
    }
    SavedList<int>& visited = BXDataManager::Instance().settingData->newFlagState();
    const auto entry = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned value and fails the size test. The zero test
    // makes the marking and the lock refresh happen on the first visit only.
    if (entry < visited.size() && visited[entry] == 0) {
        visited[entry] = 1;
        BXDataManager::Instance().settingData->Set_newFlagState();
        if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshAllLockState();
    }
    return true;
}

int gateKingdomLevel(const std::string& gate) {
    if (gate == "DivinePowers") {
        BXDataManager& data = BXDataManager::Instance();
        // The ability table is loaded on first need and then kept in the data manager.
        if (!data.AbilityData) data.AbilityData = AbilityData::GetData();
        return data.AbilityData->StartLevel;
    }
    if (gate == "NewClasses") return NewClassUnlockPanel::kOpensAtKingdomLevel;
    return 0;
}

void EHSingleLock::initLock() {
    reqUnlockLv = gate.empty() ? requiredKingdomLevel(index) : gateKingdomLevel(gate);
    // True means locked; a required level of 0 leaves the padlock hidden.
    state = shownKingdomLevel() < reqUnlockLv;
    if (lockImg) lockImg->setActive(state);
    if (needText) needText->setText(T("LV.") + std::to_string(reqUnlockLv));
}

}  // namespace tw
