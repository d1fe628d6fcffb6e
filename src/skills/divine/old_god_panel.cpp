/*
 * Shows the divine powers as rows and lets the player claim the next one once its task is met. One
 * number in the player's record, oldGodUnlock, drives it: rows below that number are unlocked, the
 * row equal to it is next, and OpenInfoBtn refuses the higher ones. OpenBtn sets the number to 3
 * and starts the introduction as long as oldGodFirst is not set. OpenInfoBtn takes a row's
 * progress from GetItemTaskProgress and arms the unlock button, whose tap raises the number by
 * one, calls Refresh and opens the same row again.
 */
#include "skills/divine/old_god_panel.h"

#include <algorithm>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "skills/divine/ability_data.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "town/home/eh_league.h"
#include "town/home/feature_locks.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/story/dialogs.h"

namespace tw {

TW_COMPONENT(OldGodItem) {
    TW_FIELD(Unlock);
}

TW_COMPONENT(OldGodPanel) {
    // Optional because OpenBtn looks the controller up itself when none is set.
    TW_OPTIONAL(uiController);
    TW_FIELD(CurrentLevel);
    TW_FIELD(Num);
    TW_FIELD(InfoPanel);
    TW_FIELD(Icon);
    TW_FIELD(IconBg);
    TW_FIELD(ItemName);
    TW_FIELD(ItemDescription);
    TW_FIELD(ItemNeed);
    TW_FIELD(Progress);
    TW_FIELD(unlockBtn);
    TW_FIELD(TaskPanel);
    TW_FIELD(OldGodItemIcon);
    TW_FIELD(OldGodItems);
    TW_OPERATION(OpenBtn);
    TW_OPERATION(CloseBtn);
    TW_OPERATION(InfoBtn);
    TW_OPERATION(OpenInfoBtn);
    TW_OPERATION(CloseInfoBtn);
}

namespace {

constexpr int kToastOrder = 901;
constexpr int kStrongStar = 5;
constexpr int kStrongKnights = 6;
constexpr float kDarker = 0.1f;

// Loads the table on first use and keeps it in the data manager, so later calls return the same
// object.
AbilityData& abilities() {
    BXDataManager& data = BXDataManager::Instance();
    if (!data.AbilityData) data.AbilityData = tw::AbilityData::GetData();
    return *data.AbilityData;
}

GDEPlayerData& player() {
    return *BXDataManager::Instance().playerData;
}

int knightsWhere(const std::function<bool(const GDEHeroData&)>& test) {
    int count = 0;
    for (const RecordRef<GDEHeroData>& hero : player().heroesOwned())
        if (hero && test(*hero)) ++count;
    return count;
}

}  // namespace

// Refresh passes isLock as true for a power that is already unlocked, so true shows the mark. For
// the next power the object stays active with only its picture off, which leaves whatever hangs
// below the object visible.
void OldGodItem::InitItem(bool isLock, bool isSelect) {
    _lock = isLock;
    if (!Unlock) return;
    if (isSelect) {
        Unlock->object().setActive(true);
        Unlock->setEnabled(false);
        return;
    }
    Unlock->object().setActive(isLock);
    // A row that was the next one had its picture switched off, so it must be switched on again
    // once the row is unlocked.
    Unlock->setEnabled(true);
}

void OldGodPanel::onEnable() {
    // The record counts kingdom levels from 0: a stored 4 is shown as 5.
    if (CurrentLevel) CurrentLevel->setText(T("LV.") + std::to_string(player().kingdomLv() + 1));
    if (Num) Num->setText(std::to_string(abilities().GetAbilityNum()));
    Refresh();
}

void OldGodPanel::Refresh() {
    const int unlocked = player().oldGodUnlock();
    for (std::size_t i = 0; i < OldGodItems.size(); ++i)
        if (OldGodItems[i]) OldGodItems[i]->InitItem(static_cast<int>(i) < unlocked, static_cast<int>(i) == unlocked);
}

void OldGodPanel::OpenBtn() {
    const int opens = gateKingdomLevel("DivinePowers");
    // Compared in shown levels, hence the + 1: with a gate of 10, a stored 9 gets in and a stored
    // 8 gets the message.
    if (player().kingdomLv() + 1 < opens) {
        createUnlockPopMsg(opens);
        return;
    }
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(&object()));
    if (player().oldGodFirst()) return;
    // Powers 0 to 2 have no task and are given here, which makes power 3 the first to be earned.
    // The rows are then drawn again to match the new count.
    player().oldGodUnlock(kFirstTask);
    Refresh();
    if (!uiController) uiController = EHHomeUIController::Instance();
    const Ref<WMDialogsManager> lines = WMDialogsManager::Instance;
    const Ref<WMDialogManager> box = uiController && uiController->dialogLayer
                                         ? uiController->dialogLayer->inChildren<WMDialogManager>()
                                         : Ref<WMDialogManager>();
    // Without the dialog's parts the introduction counts as seen, otherwise it would be tried
    // again at the next opening.
    if (!lines || !box) {
        player().oldGodFirst(true);
        return;
    }
    uiController->ShowDialogLayer();
    const Ref<EHHomeUIController> layer = uiController;
    // The introduction is marked as seen only when the dialog reports back. The callback holds the
    // layer and not the panel, so it does not depend on the panel still being there.
    box->ShowDialogs(lines->dialogs_oldGod_start, "dialogs_oldGod_start", {}, {}, [layer](WMDialogManager&) {
        if (layer) layer->HideDialogLayer();
        player().oldGodFirst(true);
    });
}

void OldGodPanel::CloseBtn() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(&object()));
}

void OldGodPanel::InfoBtn() {
    const AbilityData& data = abilities();
    WMPopoutController::CreatePopoutAlert(T("Tip"),
                                          formatText(T("divinePowerInfo"), data.StartLevel, data.IntervalLevel),
                                          kToastOrder, true, PopoutWindowAlertType::ConfrimMessage, {}, "");
}

// Takes one pixel as the icon's colour and lowers its brightness by 0.1, so 0.8 becomes 0.7. When
// the first pixel is mostly clear, a 100 x 100 icon is read at (20, 50) instead.
Color OldGodPanel::backingOf(const Sprite& icon) {
    Color sample = icon.pixel(13, 2);
    // Our pictures are round: that corner is clear, so the colour is read inside the disc, left of its sign.
    if (sample.a < 0.5f) {
        const Vec2 size = icon.size();
        sample = icon.pixel(static_cast<int>(size.x * 0.2f), static_cast<int>(size.y * 0.5f));
    }
    Hsv hsv = toHsv(sample);
    hsv.v -= kDarker;
    return fromHsv(hsv);
}

void OldGodPanel::OpenInfoBtn(int id) {
    const int next = player().oldGodUnlock();
    if (next < id) {
        WMPopoutController::CreatePopoutMessage(T("unlockLastAttr"), kToastOrder);
        return;
    }
    if (InfoPanel) InfoPanel->setActive(true);
    if (id >= 0 && id < static_cast<int>(OldGodItemIcon.size())) {
        const Sprite& icon = OldGodItemIcon[static_cast<std::size_t>(id)];
        Icon->setSprite(icon);
        IconBg->color = backingOf(icon);
    }
    ItemName->setText(T(formatText("Ability_name_{0}", id)));
    ItemDescription->setText(T(formatText("Ability_description_{0}", id)));
    const auto [current, target] = GetItemTaskProgress(id);
    // Powers without a task (the first three, or past the last) show no task either.
    if (id != next || target <= 0) {
        TaskPanel->setActive(false);
        return;
    }
    ItemNeed->setText(T(formatText("Ability_need_{0}", id)) + formatText("({0}/{1})", current, target));
    // The target is above 0 here, since the test above returned otherwise. Progress past the
    // target fills the bar and no more: 250 of 200 gives 1, 3 of 6 gives 0.5.
    Progress->fillAmount = std::min(1.0f, static_cast<float>(current) / static_cast<float>(target));
    TaskPanel->setActive(true);
    // One button serves all the tasks, so the handler of the row opened before must go first or a
    // tap would run both. The new handler keeps the progress as it was when the row was opened.
    unlockBtn->onTap.clear();
    const Ref<OldGodPanel> self(this);
    unlockBtn->onTap.add(*this, [self, id, current, target] {
        if (!self) return;
        if (current < target) {
            WMPopoutController::CreatePopoutMessage(T("needFinishTask"), kToastOrder);
            return;
        }
        // The tap that completes the task, and no second one: the next power is now the current.
        if (player().oldGodUnlock() != id) return;
        player().oldGodUnlock(id + 1);
        self->Refresh();
        // The count is now id + 1, so this call finds id != next, hides the task and returns
        // before it reaches onTap.clear(), leaving the running handler in place.
        self->OpenInfoBtn(id);
    });
}

void OldGodPanel::CloseInfoBtn() {
    if (InfoPanel) InfoPanel->setActive(false);
}

// Progress is worked out from the player's record at each call and not stored. Task 3 counts
// knights whose lv() is exactly 5, while task 8 adds the star upgrades and wants more than 5: lv 5
// with one upgrade counts, lv 5 with none does not.
std::pair<int, int> OldGodPanel::GetItemTaskProgress(int id) {
    const GDEPlayerData& p = player();
    switch (id) {
        case 3: return {knightsWhere([](const GDEHeroData& h) { return h.lv() == kStrongStar; }), kStrongKnights};
        case 4: return {p.maxPassLevel(), 200};
        case 5: return {p.maxPassLevel(), 300};
        case 6: return {p.dimension(), 3};
        case 7: return {p.maxPassLevel(), 400};
        case 8:
            return {knightsWhere([](const GDEHeroData& h) { return h.lv() + h.starNumUpgradeTimes() > kStrongStar; }),
                    kStrongKnights};
        case 9: return {p.maxPassLevel(), 500};
        case 10: return {p.killDimensionBoss(), 1};
        case 11: return {p.maxPassLevel(), 750};
        case 12: return {p.maxPassLevel(), 1000};
        case 13: return {p.killDimensionBoss(), 2};
        default: return {0, 0};
    }
}

}  // namespace tw
