/*
 * Lays the owned knights out on a fixed set of cards and shows one of them in the detail view.
 * Opening and sorting both store an order and then call knightsInit, which does all the filling
 * and can be called again to refresh the list. It also puts the game into the mode in which a
 * tapped card calls back into showKnight, and closeBtnTapped ends that mode.
 */
#include "knights/roster/eh_knight_manage_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/ways_out.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "town/castle/eh_decoration_panel.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {
// The same green and red as the other panels' rebirth notes.
constexpr Color kKeepColour{0.31f, 0.62f, 0.27f, 1};
constexpr Color kLoseColour{0.73f, 0.26f, 0.3f, 1};
}  // namespace

TW_COMPONENT(EHKnightManagePanel) {
    TW_FIELD(items);
    TW_FIELD(heroDetail);
    TW_FIELD(knightNumText);
    TW_OPTIONAL(hirePanel);
    TW_OPTIONAL(decorationPanel);
    TW_FIELD(CrossInfo);
    TW_FIELD(CrossInfoButton);
    TW_OPERATION(showPanel);
    TW_OPERATION(gotoHireBtnTapped);
    TW_OPERATION(CrossInfoBtnTapped);
    TW_OPERATION(gotoDecorationPanelBtnTapped);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(sortKnightByLevel);
    TW_OPERATION(sortKnightByFightForce);
}

void EHKnightManagePanel::showPanel() {
    // A second call while the list is open changes nothing, so the chosen order and knight are
    // kept.
    if (object().activeSelf()) return;
    UIEffectManager::Instance().showAnimFadeIn(object());
    _order = Order::Hired;
    knightsInit(false, true);
}

// Refills the cards in the stored order. With needShowFirst the first knight is selected; without
// it the knight already in the detail view stays selected if it is still owned.
void EHKnightManagePanel::knightsInit(bool /*showEmptyDetail*/, bool needShowFirst) {
    ShowCrossInfoTip();
    BXGameManager& game = BXGameManager::Instance();
    // Set on each refill and not just on opening, because other lists share these two values and
    // may have left another mode behind.
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::All;
    BXDataManager& dm = BXDataManager::Instance();
    HeroList roster;
    switch (_order) {
        case Order::Stars: roster = dm.GetHeroOwnedByLevel(); break;
        case Order::FightForce: roster = dm.GetHeroOwnedByFightForce(); break;
        case Order::Hired:
            for (const RecordRef<GDEHeroData>& hero : dm.GetHeroOwned()) roster.push_back(hero);
            break;
    }
    const int capacity = dm.getMaxKnightHireNum();
    const int size = static_cast<int>(roster.size());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // A null entry in the roster is treated as a free place.
        const bool knight = i < size && roster[i];
        items[i]->object().setActive(knight);
        const Ref<Object> cell = items[i]->object().parent();
        // With room for 10 and 7 knights, cells 0 to 6 show knights, 7 to 9 show "Empty" and the
        // rest are hidden. With room for 10 and 12 knights, 12 cells stay visible, so nobody over
        // the limit disappears from the list.
        cell->setActive(i < std::max(capacity, size));
        if (const Ref<Object> empty = cell->find("Empty")) empty->setActive(!knight);
        if (knight) {
            items[i]->InitKnight(*roster[i]);
            // A card may carry the mark of the knight it showed before; the selection below sets
            // it anew.
            items[i]->SetSelectUI_SelectMode(false);
        }
    }
    std::string count =
        BXGameManager::T("KnightNumber") + std::to_string(dm.getCurrentHireNum()) + "/" + std::to_string(capacity);
    // Each unit counts for three places in the note: a value of 2 adds "(+6)" in green after the
    // capacity. At 0 the note is left out.
    if (const int added = dm.playerData->addKnightNum(); added != 0) {
        count += "<color=#68C26C>(+" + std::to_string(3 * added) + ")</color>";
    }
    knightNumText->setText(count);
    if (size == 0) {
        // With no knights there is nothing to describe, and this branch also keeps the code below
        // from using items[0] on an empty roster.
        heroDetail->object().setActive(false);
    } else if (needShowFirst) {
        showKnight(*items[0]);
    } else if (heroDetail->object().activeSelf() && dm.GetHeroOwnedByHashcode(heroDetail->heroHashcode)) {
        // The detail view stays as it is and just the mark is restored. The match is by hashcode
        // because after a sort or a refill the same knight may sit on another card.
        for (const Ref<BXSingleItem>& item : items) {
            if (item->object().activeSelf())
                item->SetSelectUI_SelectMode(item->itemHashcode == heroDetail->heroHashcode);
        }
    } else {
        // Reached when the detail view is closed or its knight has left the roster, for example
        // after being fired.
        showKnight(*items[0]);
    }
}

void EHKnightManagePanel::ShowCrossInfoTip() {
    const GDEPlayerData& player = *BXDataManager::Instance().playerData;
    // Before the first rebirth there is nothing to say about kept levels, so both the note and its
    // button are hidden.
    if (player.dimension() < 1) {
        CrossInfo->object().setActive(false);
        CrossInfoButton->setActive(false);
        return;
    }
    const bool kept = player.keepKnightsLv();
    CrossInfo->object().setActive(true);
    CrossInfo->setText(BXGameManager::T(kept ? "cross_keep" : "cross_not_keep"));
    CrossInfo->color = kept ? kKeepColour : kLoseColour;
    // The button explains how levels are lost, so it goes away once they are kept.
    CrossInfoButton->setActive(!kept);
}

void EHKnightManagePanel::CrossInfoBtnTapped() {
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), BXGameManager::T("cross_tip_knights"),
                                          WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "con");
}

// Comparing addresses marks one card at most. Hidden cards are skipped, and their marks are reset
// when knightsInit next fills them.
void EHKnightManagePanel::showKnight(BXSingleItem& cell) {
    for (const Ref<BXSingleItem>& item : items) {
        if (item->object().activeSelf()) item->SetSelectUI_SelectMode(item.get() == &cell);
    }
    // Switched on first, since knightsInit hides the detail view when the roster is empty.
    heroDetail->object().setActive(true);
    heroDetail->InitHeroDetailPanel(cell.itemHashcode);
}

void EHKnightManagePanel::gotoHireBtnTapped() {
    openTavernAbove(object(), hirePanel);
}

void EHKnightManagePanel::gotoDecorationPanelBtnTapped() {
    openCastleAbove(object(), decorationPanel);
}

void EHKnightManagePanel::closeBtnTapped() {
    // Cleared before the fade begins, so cards tapped while the panel fades no longer react.
    BXGameManager::Instance().isSelectKnight = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void EHKnightManagePanel::sortKnightByLevel() {
    sortBy(Order::Stars);
}

void EHKnightManagePanel::sortKnightByFightForce() {
    sortBy(Order::FightForce);
}

// The order is stored rather than passed on, so later refills keep it until showPanel resets it to
// Hired.
void EHKnightManagePanel::sortBy(Order order) {
    _order = order;
    knightsInit(false, true);
    // The first knight has just been selected; scrolling to the top brings its card into view.
    if (const Ref<ScrollView> list = object().inChildren<ScrollView>()) UIEffectManager::Instance().ScrollToTop(list);
}

}  // namespace tw
