/*
 * Runs the panel where a late class is chosen, upgraded with elf stones and entered.
 * selectCareerType is the shared state: SelectClassBtnTapped sets it, and Refresh,
 * UpgradeBtnTapped and EnterBtnTapped act on it. Whatever changes the choice or a level calls
 * Refresh afterwards, since the texts, marks and upgrade button are set only there. The position
 * of a class in UnlockCareer ties it to its mark and its hall.
 */
#include "knights/hire/new_class_unlock_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/feature_locks.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The quest materials that the debug button hands out, with their counts.
constexpr std::pair<int, int> kDebugMaterials[] = {{10074, 100}, {10075, 100}, {10076, 100}, {10077, 50}, {10078, 5},
                                                   {10079, 100}, {10080, 40},  {10081, 40},  {10082, 40}};
constexpr int kLastQuestStage = 2;

}  // namespace

// Show tests DebugBtn and EnterBtnTapped tests classPanels before use, as both are optional; the
// other object, text and image references are used unchecked.
TW_COMPONENT(NewClassUnlockPanel) {
    TW_FIELD(bg);
    TW_FIELD(careerName);
    TW_FIELD(description);
    TW_FIELD(tip);
    TW_FIELD(selectCareerType);
    TW_FIELD(careerBg);
    TW_OPTIONAL(classPanels);
    TW_FIELD(selectBg);
    TW_FIELD(upgradeBtn);
    TW_OPTIONAL(DebugBtn);
    TW_FIELD(UpPrice);
    TW_FIELD(UnlockCareer);
    TW_OPERATION(Show);
    TW_OPERATION(Refresh);
    TW_OPERATION(SelectClassBtnTapped);
    TW_OPERATION(UpgradeBtnTapped);
    TW_OPERATION(EnterBtnTapped);
    TW_OPERATION(CloseBtnTapped);
    TW_OPERATION(DebugButton);
}

// Returns -1 for a class that is not listed. Callers use the result as an index into selectBg and
// classPanels, so those lists must keep the order of UnlockCareer.
int NewClassUnlockPanel::indexOf(CareerType career) const {
    const auto found = std::find(UnlockCareer.begin(), UnlockCareer.end(), career);
    return found == UnlockCareer.end() ? -1 : static_cast<int>(found - UnlockCareer.begin());
}

void NewClassUnlockPanel::Show() {
    if (DebugBtn) DebugBtn->setActive(dm().settingData->IsDebug());
    const int opens = gateKingdomLevel("NewClasses");
    // Below the gate level only the message appears; the panel is neither faded in nor refreshed.
    if (shownKingdomLevel() < opens) {
        createUnlockPopMsg(opens);
        return;
    }
    UIEffectManager::Instance().showAnimFadeIn(object());
    Refresh();
}

void NewClassUnlockPanel::Refresh() {
    const CareerType career = selectCareerType;
    // A class without a picture keeps the one shown before.
    if (const auto found = careerBg.find(career); found != careerBg.end()) bg->setSprite(found->second);
    const int index = indexOf(career);
    for (int i = 0; i < static_cast<int>(selectBg.size()); ++i)
        selectBg[static_cast<std::size_t>(i)]->setActive(i == index);

    const int level = dm().getCareerLevelByType(career);
    const std::string name(enumName(career));
    std::string state;
    if (level < 1) {
        state = T("NotUnlock");
    } else if (level == kMaxClassLevel) {
        state = T("MAXLevel");
    } else {
        state = T("LV.") + std::to_string(level);
    }
    careerName->setText(T(name) + " - " + state);
    // The button shows only for an unlocked class below the top level. UpgradeBtnTapped relies on
    // this for the lower end, as it tests only the top level itself.
    upgradeBtn->setActive(level >= 1 && level != kMaxClassLevel);
    description->setText(T(name + "LongDescription"));
    tip->setText(T(name + "Description"));
}

void NewClassUnlockPanel::SelectClassBtnTapped(int classId) {
    const CareerType career = static_cast<CareerType>(classId);
    // `classId` is a CareerType value, not a list position. An unlisted class leaves the current
    // choice as it was.
    if (indexOf(career) < 0) {
        toastKey("classNotUnlock");
        return;
    }
    selectCareerType = career;
    Refresh();
}

void NewClassUnlockPanel::UpgradeBtnTapped() {
    const CareerType career = selectCareerType;
    const int level = dm().getCareerLevelByType(career);
    if (level == kMaxClassLevel) {
        toastKey("MAXLevel");
        return;
    }
    const auto price = UpPrice.find(career);
    // The price is flat per class, whatever the level, and a class without an entry costs 0. With
    // a price of 50 and 60 stones, level 4 becomes 5 and 10 stones remain.
    const Number cost(price == UpPrice.end() ? 0 : price->second);
    if (dm().getElfStoneNum() < cost) {
        toastKey("ElfStoneNotEnough");
        return;
    }
    dm().subElfStoneNum(cost);
    selectUpLv = level + 1;
    dm().setCareerLevelByType(career, level + 1);
    Refresh();
    toastKey("UpgradeSuccess");
}

void NewClassUnlockPanel::EnterBtnTapped() {
    const int index = indexOf(selectCareerType);
    // The halls may be fewer than the classes or hold an empty entry, so the bounds are tested
    // before the element is read.
    const bool hasHall =
        index >= 0 && index < static_cast<int>(classPanels.size()) && classPanels[static_cast<std::size_t>(index)];
    // Until a class's hall is built the panel stays, saying that its quest is not open yet.
    if (!hasHall) {
        toastKey("ClassHallNotOpen");
        return;
    }
    CloseBtnTapped();
    UIEffectManager::Instance().showAnimFadeIn(classPanels[static_cast<std::size_t>(index)]);
}

void NewClassUnlockPanel::CloseBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void NewClassUnlockPanel::DebugButton() {
    // Writes the two records directly, without price or level checks, so Refresh must follow for
    // the panel to show it. Each press hands out the materials again.
    GDEPlayerData& player = *dm().playerData;
    player.AssassinLv(kLastQuestStage);
    player.PugilistLv(kLastQuestStage);
    for (const auto& [id, count] : kDebugMaterials) dm().addMaterial(id, count);
    Refresh();
}

}  // namespace tw
