/*
 * Runs the battle team's window and its seats. HeroPanelInit copies the saved team into heroesId
 * and gives each seat item the hash code at its place, with 0 for an empty seat. A tap on an open
 * seat goes from the item up to the window around it, which records the mode and the seat in
 * BXGameManager and then opens the seated knight's panel or the picker. Locked seats are bought
 * with coins after a confirmation, and their flags are kept in the setting data, where 1 means
 * open.
 */
#include "knights/roster/bx_hero_select.h"

#include <array>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_select.h"
#include "progression/levels/level_select.h"
#include "services/analytics/af_helper.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Coins by seat index: seat 2 costs 1000 and seat 5 costs 100000. Seat 0 always counts as open, so
// its entry is not charged.
constexpr std::array<int, 6> kSeatPrices = {200, 200, 1000, 5000, 20000, 100000};

}  // namespace

TW_COMPONENT(BXHeroSelect) {
    TW_FIELD(heroTeamItems);
    TW_FIELD(heroesSelectPanel);
    TW_OPTIONAL(knightSelectPanel);
    TW_OPTIONAL(reddotController);
    TW_OPERATION(showPanel);
    TW_OPERATION(HeroPanelInit);
    TW_OPERATION(heroBtnTapped);
    TW_OPERATION(autoChooseKnightToBattle);
    TW_OPERATION(RemoveAllKnightForTeam);
    TW_OPERATION(closeBtnTapped);
}

void BXHeroSelect::showPanel() {
    // A window that is already open is left as it is, without a second fade or refill.
    if (object().activeSelf()) return;
    UIEffectManager::Instance().showAnimFadeIn(object());
    HeroPanelInit();
}

void BXHeroSelect::HeroPanelInit() {
    const SavedList<int>& team = dm().GetHeroTeam();
    heroesId.assign(team.begin(), team.end());
    for (std::size_t i = 0; i < heroTeamItems.size(); ++i) {
        // Seats past the end of the saved team get 0 and are drawn empty.
        heroTeamItems[i]->initHero(i < heroesId.size() ? heroesId[i] : 0);
    }
    if (reddotController) reddotController->CheckRedDot();
}

void BXHeroSelect::heroBtnTapped(int index) {
    BXGameManager& game = BXGameManager::Instance();
    // These are set before the picker is filled: heroesInit chooses its list by the mode, and
    // seatKnight later takes the seat to fill from currentHeroTeamIndex.
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::Battle;
    game.currentHeroTeamIndex = index;
    if (index < 0 || index >= static_cast<int>(heroesId.size())) return;
    if (heroesId[index] != 0) {
        AFHelper::trackEvent("ClickEvent", "knightSelect");
        if (knightSelectPanel) knightSelectPanel->knightsInit(heroesId[index]);
        return;
    }
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    heroesSelectPanel->index = index;
    heroesSelectPanel->heroesInit();
}

void BXHeroSelect::autoChooseKnightToBattle() {
    dm().autoChooseKnightToBattle();
    if (reddotController) reddotController->hideRedDot();
    HeroPanelInit();
}

void BXHeroSelect::RemoveAllKnightForTeam() {
    dm().RemoveAllKnightFBT();
    HeroPanelInit();
}

void BXHeroSelect::closeBtnTapped() {
    BXGameManager::Instance().isSelectKnight = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
    // The level select's team button wears the same badge.
    if (const Ref<BXLevelSelect> levels = scenes().findFirst<BXLevelSelect>(); levels && levels->reddotController)
        levels->reddotController->CheckRedDot();
}

TW_COMPONENT(EHSingleHeroTeamItem) {
    TW_FIELD(index);
    TW_FIELD(knightFace);
    TW_FIELD(addImg);
    TW_FIELD(unlockBtn);
    TW_FIELD(unlockPrice);
    TW_FIELD(card);
    TW_OPERATION(heroBtnTapped);
    TW_OPERATION(unlockBtnTapped);
}

int EHSingleHeroTeamItem::getUnlockPrice(int seat) {
    // A seat outside 1 to 5 falls back to seat 1's price of 200, so the table is not read out of
    // range.
    return seat >= 1 && seat < static_cast<int>(kSeatPrices.size()) ? kSeatPrices[seat] : kSeatPrices[1];
}

void EHSingleHeroTeamItem::refreshUnlockBtn() {
    const SavedList<int>& unlocked = dm().settingData->seatUnlocked();
    // A saved list too short to reach this seat means locked: with two entries, seat 2 is closed
    // whatever they hold.
    isSeatUnlocked = index == 0 || (index < static_cast<int>(unlocked.size()) && unlocked[index] == 1);
    unlockBtn->setActive(!isSeatUnlocked);
    unlockPrice->setText(Number(getUnlockPrice(index)).ToString());
}

void EHSingleHeroTeamItem::initHero(int hashcode) {
    heroHashcode = hashcode;
    // Has to run before the add sign is set below, because it works out isSeatUnlocked.
    refreshUnlockBtn();
    // A hash code that finds no owned knight is treated like 0, and the seat shows as empty.
    const RecordRef<GDEHeroData> hero = hashcode ? dm().GetHeroOwnedByHashcode(hashcode) : nullptr;
    knightFace->setActive(static_cast<bool>(hero));
    addImg->setActive(!hero && isSeatUnlocked);
    if (hero) card->InitBattleHero(*hero);
}

void EHSingleHeroTeamItem::heroBtnTapped() {
    if (!isSeatUnlocked) return;
    if (const Ref<BXHeroSelect> team = object().inParents<BXHeroSelect>()) team->heroBtnTapped(index);
}

void EHSingleHeroTeamItem::unlockBtnTapped() {
    const int price = getUnlockPrice(index);
    if (dm().GetCoin() < Number(price)) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("CoinsNotEnough"));
        return;
    }
    const SavedList<int>& unlocked = dm().settingData->seatUnlocked();
    // Seats are sold in order: seat 3 needs flag 2 to be 1. Seat 1 skips the test because seat 0
    // is always open.
    if (index >= 2 && (index - 1 >= static_cast<int>(unlocked.size()) || unlocked[index - 1] != 1)) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("UnlockPreFirst"));
        return;
    }
    WMPopoutController::CreatePopoutAlert(
        BXGameManager::T("Tip"), T("UnlockTeamByCoin", price), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimOrCancel,
        [self = Ref<EHSingleHeroTeamItem>(*this), price](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm && self) self->buySeat(price);
        },
        "con");
}

void EHSingleHeroTeamItem::buySeat(int price) {
    // The coins were judged at the tap; a second box confirmed later must not buy the seat again.
    if (isSeatUnlocked || dm().GetCoin() < Number(price)) return;
    dm().SubCoin(Number(price));
    GDESettingData& settings = *dm().settingData;
    std::vector<int> seats(settings.seatUnlocked().begin(), settings.seatUnlocked().end());
    // Missing entries are filled with 0, so buying seat 2 on an empty list gives 0, 0, 1 and
    // leaves seat 1 locked.
    if (static_cast<int>(seats.size()) <= index) seats.resize(static_cast<std::size_t>(index) + 1, 0);
    seats[static_cast<std::size_t>(index)] = 1;
    settings.seatUnlocked(std::move(seats));
    // Redraws the seat with its present knight and sets isSeatUnlocked, which is what stops a
    // second purchase above.
    initHero(heroHashcode);
}

}  // namespace tw
