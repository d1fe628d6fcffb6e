/*
 * Fills one fixed set of cells with the owned knights that suit the current mode and passes the
 * chosen knight on. The mode is read from BXGameManager each time, so it has to be set before a
 * fill and stay unchanged until the choice is made. heroesInit, trainKnightsInit and
 * promoteKnightsInit differ only in the test they give to fill, which also resets the preview,
 * buttons and scroll position. A choice then leaves through chooseKnight, chooseForImprovement or
 * seatKnight, by mode, and each of these closes the picker once the knight is handed over.
 */
#include "knights/roster/bx_heroes_select.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/scroll_view.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/hire/eh_hire_panel.h"
#include "knights/improve/eh_promote.h"
#include "knights/improve/eh_replace_knight.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/improve/eh_wake_panel.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/knights.h"
#include "town/mines/eh_dispatch_panel.h"
#include "town/quests/fighting_tavern_panel.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {
namespace {

// The boundary between the lists: knights below it can be starred up, and those at or above it can
// be woken, replaced or promoted.
constexpr int kStarUpTop = 5;

// Stars are the sum of two stored numbers: lv 3 with 2 upgrades counts as 5, which takes the
// knight off the star-up list and puts it on the wake, replace and promote lists.
int starOf(const GDEHeroData& hero) {
    return hero.lv() + hero.starNumUpgradeTimes();
}

// Which knights a mode lists; the modes of features not here list every knight.
bool listed(KnightSelectType mode, const GDEHeroData& hero) {
    switch (mode) {
        case KnightSelectType::StarUp: return starOf(hero) < kStarUpTop;
        case KnightSelectType::Wake:
        case KnightSelectType::Replace:
        case KnightSelectType::Promote: return starOf(hero) >= kStarUpTop;
        // This case and the three after it each leave out a single state, so a knight busy
        // elsewhere can still be picked: one in state 2 is missing from the dispatch list but
        // present in the battle list, and seatKnight frees it first.
        case KnightSelectType::Battle: return hero.state() != 1;
        case KnightSelectType::Dispatch: return hero.state() != 2;
        case KnightSelectType::Mission: return hero.state() != 3;
        case KnightSelectType::Recruit: return hero.state() != 4;
        default: return true;
    }
}

// The lists that choose a knight to improve keep each knight in the cell of its place and count the whole roster.
bool inPlace(KnightSelectType mode) {
    switch (mode) {
        case KnightSelectType::Train:
        case KnightSelectType::StarUp:
        case KnightSelectType::Wake:
        case KnightSelectType::Replace:
        case KnightSelectType::Promote: return true;
        default: return false;
    }
}

// The fodder and the new class's lists are filled by the fodder fills alone.
bool filledAsFodder(KnightSelectType mode) {
    return mode == KnightSelectType::NewClass || mode == KnightSelectType::TrainConsume ||
           mode == KnightSelectType::PromoteConsume;
}

// Cells in a row of the grid, used by fill to turn a count of cells into a height.
constexpr int kColumns = 3;

// Each list shows its knights with the face of its kind: the live figure where knights are sent away to work, the
// improvement's own face where one is chosen to improve or to take a potion, the battle face elsewhere.
void showFace(BXSingleItem& cell, KnightSelectType mode, const GDEHeroData& hero) {
    switch (mode) {
        case KnightSelectType::Dispatch:
        case KnightSelectType::Mission:
        case KnightSelectType::Recruit: cell.InitHero(hero); break;
        case KnightSelectType::UsePotion:
        case KnightSelectType::Train:
        case KnightSelectType::StarUp:
        case KnightSelectType::Wake:
        case KnightSelectType::Replace:
        case KnightSelectType::Promote: cell.InitSelectKnight(hero); break;
        default: cell.InitBattleHero(hero); break;
    }
}

// In these modes a tap previews and the confirm button chooses.
bool choosesForTraining(KnightSelectType mode) {
    return mode == KnightSelectType::Train || mode == KnightSelectType::TrainConsume ||
           mode == KnightSelectType::StarUp || mode == KnightSelectType::Wake;
}

// In these modes a tap on a knight is the choice, or in the mission and recruit lists does nothing, so neither button
// has anything to do: the battle button would seat the knight in the battle team.
bool chosenByTap(KnightSelectType mode) {
    switch (mode) {
        case KnightSelectType::NewClass:
        case KnightSelectType::Dispatch:
        case KnightSelectType::Mission:
        case KnightSelectType::Recruit:
        case KnightSelectType::UsePotion:
        case KnightSelectType::Replace:
        case KnightSelectType::Promote:
        case KnightSelectType::PromoteConsume: return true;
        default: return false;
    }
}

}  // namespace

// The optional members may be unset and are tested before use. The train, improve, replace and
// fighter panels are not declared here because the opener sets them, so the choosing methods test
// them too.
TW_COMPONENT(BXHeroesSelect) {
    TW_FIELD(items);
    TW_FIELD(heroInfo);
    TW_FIELD(emptyKnightPanel);
    TW_FIELD(battleBtn);
    TW_OPTIONAL(heroSelectPanel);
    TW_OPTIONAL(hirePanel);
    TW_OPTIONAL(confirmBtn);
    TW_OPTIONAL(scrollRect);
    TW_OPTIONAL(dispatchPanel);
    TW_FIELD(singleKnightHeight);
    TW_OPERATION(heroesInit);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(showEmptyHeroDetail);
    TW_OPERATION(ChooseCurrentKnightToBattle);
    TW_OPERATION(ConfirmBtnClick);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(gotoHireBtnTapped);
}

// Despite its name, `listed` holds the hash codes to leave out. Both it and the target are
// captured by reference, which holds because fill runs the test only before it returns.
void BXHeroesSelect::trainKnightsInit(std::vector<int> listed, int targetHashcode) {
    fill(
        [&](const GDEHeroData& hero) {
            return hero.hashCode() != targetHashcode && std::ranges::find(listed, hero.hashCode()) == listed.end();
        },
        false);
}

// The star count must match exactly: with stars at 5, a knight of 6 is left out just like one of
// 4. As in trainKnightsInit, `listed` names the knights to exclude.
void BXHeroesSelect::promoteKnightsInit(std::vector<int> listed, int targetHashcode, int stars) {
    fill(
        [&](const GDEHeroData& hero) {
            return starOf(hero) == stars && hero.hashCode() != targetHashcode &&
                   std::ranges::find(listed, hero.hashCode()) == listed.end();
        },
        false);
}

void BXHeroesSelect::chooseKnight(int hashCode) {
    // Zero and hash codes no longer in the roster are ignored, and the picker stays open.
    if (hashCode == 0 || !BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode)) return;
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    // The promote panel is looked up on the improve tab's own object, so it is null when no tab is
    // set or when that object carries a different panel.
    const Ref<EHPromote> promote = improveTab ? improveTab->object().get<EHPromote>() : Ref<EHPromote>();
    if (mode == KnightSelectType::NewClass) {
        if (!fighterPanel) return;
        fighterPanel->chooseKnight(hashCode);
    } else if (mode == KnightSelectType::Replace) {
        if (!replacePanel) return;
        replacePanel->chooseKnightToReplace(hashCode);
    } else if (mode == KnightSelectType::Promote) {
        if (!promote) return;
        promote->chooseKnightToTrain(hashCode);
    } else if (mode == KnightSelectType::PromoteConsume) {
        if (!promote) return;
        promote->addKnightToTrain(hashCode);
    } else {
        // Modes that choose elsewhere leave here without closing the picker. A missing panel in
        // the branches above does the same, so the picker closes only after a knight was handed
        // over.
        return;
    }
    closeBtnTapped();
}

void BXHeroesSelect::heroesInit() {
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    if (filledAsFodder(mode)) {
        // A test that takes nobody still makes fill hide the cells left from an earlier mode;
        // trainKnightsInit or promoteKnightsInit then supplies the real list.
        fill([](const GDEHeroData&) { return false; }, false);
    } else {
        fill([mode](const GDEHeroData& hero) { return listed(mode, hero); }, inPlace(mode));
    }
}

// Walks the roster once, then tidies the cells. For a roster of five where places 1 and 3 fail the
// test, an in-place fill shows cells 0, 2 and 4 and sets itemsCount to 5, while a packed fill
// shows cells 0, 1 and 2 and sets it to 3.
void BXHeroesSelect::fill(const std::function<bool(const GDEHeroData&)>& listed, bool inPlace) {
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    const std::vector<RecordRef<GDEHeroData>>& roster = BXDataManager::Instance().GetHeroOwned();
    const int cells = static_cast<int>(items.size());
    std::vector<bool> shown(items.size(), false);
    int next = 0;
    for (int place = 0; place < static_cast<int>(roster.size()); ++place) {
        const int at = inPlace ? place : next;
        // Knights beyond the last cell are not shown; the check comes before the cell is indexed.
        if (at >= cells) break;
        const RecordRef<GDEHeroData>& hero = roster[place];
        if (!hero || !listed(*hero)) continue;
        BXSingleItem& cell = *items[at];
        cell.object().setActive(true);
        showFace(cell, mode, *hero);
        shown[at] = true;
        next = at + 1;
    }
    for (int i = 0; i < cells; ++i) {
        // The selection mark is cleared on hidden cells too, so a reused cell does not come back
        // marked.
        items[i]->SetSelectUI_SelectMode(false);
        if (!shown[i]) items[i]->object().setActive(false);
    }
    // The loops in previewKnight and ConfirmBtnClick stop at this count. In place it has to span
    // the gaps, or a knight shown after a hidden cell would not be reached.
    itemsCount = inPlace ? std::min(static_cast<int>(roster.size()), cells) : next;
    // The grid closes up over hidden cells, so the list is as high as the cells it shows: an in-place list sized by
    // the whole roster would scroll on into rows of nothing.
    const int shownCells = static_cast<int>(std::count(shown.begin(), shown.end(), true));
    if (scrollRect && scrollRect->content) {
        Object& content = *scrollRect->content;
        // One row more than the full rows: 7 cells give 3 rows and 750 at the default height, 6
        // cells also give 3, and an empty list keeps one row. The width is left alone.
        content.setSize({content.size().x, static_cast<float>(singleKnightHeight * (shownCells / kColumns + 1))});
    }
    emptyKnightPanel->setActive(itemsCount == 0);
    // Both buttons stay hidden until previewKnight shows the one that fits the mode, since nobody
    // is selected after a fill.
    battleBtn->setActive(false);
    if (confirmBtn) confirmBtn->setActive(false);
    showEmptyHeroDetail();
    resetScollViewPosition();
}

void BXHeroesSelect::showEmptyHeroDetail() {
    heroInfo->initDataEmpty();
    heroInfo->object().setActive(false);
}

void BXHeroesSelect::resetScollViewPosition() {
    if (scrollRect) scrollRect->scrollToTop();
}

void BXHeroesSelect::previewKnight(BXSingleItem& cell) {
    // Marks the tapped cell and unmarks the others by comparing addresses, so exactly the cell
    // passed in is selected.
    for (int i = 0; i < itemsCount; ++i) items[i]->SetSelectUI_SelectMode(items[i].get() == &cell);
    EHHeroInfo& info = *heroInfo;
    info.object().setActive(true);
    // ConfirmBtnClick and ChooseCurrentKnightToBattle read the hash code back from this card, so
    // it serves as the picker's record of the selected knight.
    info.currentSelectHeroId = cell.itemId;
    info.currentSelectHeroHashCode = cell.itemHashcode;
    info.initHeroInfoPanel();
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    const bool choosing = choosesForTraining(mode) && confirmBtn;
    battleBtn->setActive(!choosing && !chosenByTap(mode));
    if (confirmBtn) confirmBtn->setActive(choosing);
}

void BXHeroesSelect::ConfirmBtnClick() {
    const int hashCode = heroInfo->currentSelectHeroHashCode;
    if (hashCode == 0) return;
    for (int i = 0; i < itemsCount; ++i) {
        BXSingleItem& cell = *items[i];
        // Hidden cells are skipped because fill does not clear their hash codes, and an old one
        // could still match.
        if (!cell.object().activeSelf() || cell.itemHashcode != hashCode) continue;
        cell.ConfirmBtnClick();
        return;
    }
}

void BXHeroesSelect::chooseForImprovement(int hashCode) {
    // The same guard as in chooseKnight: an unknown knight changes nothing and leaves the picker
    // open.
    if (hashCode == 0 || !BXDataManager::Instance().GetHeroOwnedByHashcode(hashCode)) return;
    switch (BXGameManager::Instance().knightSelectType) {
        case KnightSelectType::Train:
            if (!trainPanel) return;
            trainPanel->chooseKnightToTrain(hashCode);
            break;
        case KnightSelectType::TrainConsume:
            if (!trainPanel) return;
            trainPanel->RefreshHeroData();
            trainPanel->addKnightToTrain(hashCode);
            break;
        case KnightSelectType::StarUp: {
            // Star-up and wake share improveTab, so the panel is found by its type on the tab's
            // object; if it is not there, nothing is chosen and the picker stays open.
            const Ref<EHStarUpPanel> starUp =
                improveTab ? improveTab->object().get<EHStarUpPanel>() : Ref<EHStarUpPanel>();
            if (!starUp) return;
            starUp->chooseKnightToTrain(hashCode);
            break;
        }
        case KnightSelectType::Wake: {
            const Ref<EHWakePanel> wake = improveTab ? improveTab->object().get<EHWakePanel>() : Ref<EHWakePanel>();
            if (!wake) return;
            wake->chooseKnightToTrain(hashCode);
            break;
        }
        default: return;
    }
    closeBtnTapped();
}

void BXHeroesSelect::ChooseCurrentKnightToBattle() {
    seatKnight(heroInfo->currentSelectHeroHashCode);
}

void BXHeroesSelect::seatKnight(int hashCode) {
    BXDataManager& dm = BXDataManager::Instance();
    if (hashCode == 0 || !dm.GetHeroOwnedByHashcode(hashCode)) return;
    // Any state other than 0 means the knight is engaged somewhere, so it is taken out of that
    // place before it gets the new seat and does not hold both.
    if (dm.GetHeroState(hashCode) != 0) dm.removeFromTeam(hashCode);
    // The seat comes from the game manager, where BXHeroSelect::heroBtnTapped stored it, and not
    // from this class's own index.
    dm.SetHeroTeam(BXGameManager::Instance().currentHeroTeamIndex, hashCode);
    // The team window copies the saved team, so it is refilled after the change to show the new
    // knight.
    if (heroSelectPanel) heroSelectPanel->HeroPanelInit();
    closeBtnTapped();
}

void BXHeroesSelect::closeBtnTapped() {
    BXGameManager::Instance().isSelectKnight = false;
    UIEffectManager::Instance().hideAnimFadeOut(object());
}

void BXHeroesSelect::gotoHireBtnTapped() {
    // The picker closes first, which also clears isSelectKnight before the hire panel opens.
    closeBtnTapped();
    if (hirePanel) hirePanel->showPanel();
}

}  // namespace tw
