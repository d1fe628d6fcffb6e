/*
 * Runs the panel in which one slot of a knight is filled or emptied. InitEquipSelectPanel draws
 * the worn piece, the grid of pieces to choose from and the detail of one piece.
 * initEquipDetailPanel records that piece in the currEquip fields and in isRemoveEquip, and
 * equipOrRemoveBtnTapped acts on those fields. When the bag has no place for the piece coming off,
 * askBeforeLosing waits for a yes before destroying it. A finished change ends in refreshState,
 * which updates the screens around the panel and closes it.
 */
#include "items/equip/bx_equip_select.h"

#include <vector>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/bag_rules.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/equip/bx_page_controller.h"
#include "items/equip/equip_rules.h"
#include "items/equip/equip_slot_ops.h"
#include "items/forge/eh_forge_panel.h"
#include "knights/hire/eh_knight_star.h"
#include "knights/roster/bx_hero_detail.h"
#include "knights/roster/bx_hero_select.h"
#include "knights/roster/bx_single_item.h"
#include "knights/roster/eh_knight_manage_panel.h"
#include "platform/log.h"
#include "state/records/items.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {

// The optional panels may be missing from a scene, so each one is tested before it is used; new
// code has to do the same.
TW_COMPONENT(BXEquipSelect) {
    TW_FIELD(equipedItemBtn);
    TW_FIELD(equipedItemImg);
    TW_FIELD(equipedFrameImg);
    TW_FIELD(equipedUpTimes);
    TW_FIELD(equipedItemName);
    TW_FIELD(equipedItemLevel);
    TW_FIELD(equipedOrRemoveBtn);
    TW_FIELD(equipedItemBtnText);
    TW_FIELD(titleText);
    TW_FIELD(scrollRect);
    TW_FIELD(pageController);
    TW_FIELD(emptyEquipPanel);
    TW_FIELD(equipDetailPanel);
    TW_OPTIONAL(forgePanel);
    TW_OPTIONAL(heroSelect);
    TW_OPTIONAL(knightManagePanel);
    TW_OPTIONAL(EHHeroDetailPanel);
    TW_FIELD(equipImg);
    TW_FIELD(equipUpTimes);
    TW_FIELD(levelText);
    TW_FIELD(frameImg);
    TW_FIELD(star);
    TW_FIELD(equipName);
    TW_FIELD(equipHp);
    TW_FIELD(equipAtk);
    TW_FIELD(equipMp);
    TW_FIELD(equipMgDamage);
    TW_FIELD(heroHp);
    TW_FIELD(heroAtk);
    TW_FIELD(heroMp);
    TW_FIELD(heroMgDamage);
    TW_FIELD(heroHpChanged);
    TW_FIELD(heroAtkChanged);
    TW_FIELD(heroMpChanged);
    TW_FIELD(heroMgDamageChange);
    TW_FIELD(heroStatus);
    TW_FIELD(heroStatusChanged);
    TW_FIELD(suitCareerText);
    TW_OPERATION(InitEquipSelectPanel);
    TW_OPERATION(equipedItemBtnTapped);
    TW_OPERATION(equipOrRemoveBtnTapped);
    TW_OPERATION(gotoForgeBtnTapped);
    TW_OPERATION(closeBtnTapped);
}

namespace {

using BXConstants::EquipType;
constexpr int kForgeOrder = 250;

void setInteractable(Object& object, bool on) {
    if (const Ref<Button> button = object.get<Button>()) button->interactable = on;
}

}  // namespace

// Reads the slot afresh on each call, so it reflects changes made since the panel was drawn.
// Callers treat a null record and an equipId of 0 alike: nothing is worn.
RecordRef<GDEEquipmentData> BXEquipSelect::wornRecord() const {
    return equip::readSlot(equip::slotOf(_type, isMasterHand, isSecondStone), heroHashcode);
}

void BXEquipSelect::InitEquipSelectPanel() {
    resetScollViewPosition();
    switch (_type) {
        case EquipType::Armor: InitArmorSelectPanel(); break;
        case EquipType::Handheld: InitHandheldSelectPanel(); break;
        case EquipType::Stone: InitStoneSelectPanel(); break;
        default: break;
    }
    // The worn row is active only when something is worn, so the panel then opens on the worn
    // piece, ready to remove it.
    if (equipedItemBtn->activeSelf()) equipedItemBtnTapped();
}

void BXEquipSelect::resetScollViewPosition() {
    UIEffectManager::Instance().ScrollToTop(scrollRect);
}

// The three kind-named entries do the same work; what gets drawn depends on _type, not on which
// one is called.
void BXEquipSelect::InitArmorSelectPanel() {
    initKindSelectPanel();
}
void BXEquipSelect::InitHandheldSelectPanel() {
    initKindSelectPanel();
}
void BXEquipSelect::InitStoneSelectPanel() {
    initKindSelectPanel();
}

// Chooses the piece on show in this order: the worn one, else the first candidate, else none. The
// levels passed on include the upgrades, so level 10 with 2 upgrades goes in as 12 along with the
// 2.
void BXEquipSelect::initKindSelectPanel() {
    const equip::Slot slot = equip::slotOf(_type, isMasterHand, isSecondStone);
    titleText->setText(BXGameManager::T(equip::titleKey(_type)));
    const std::vector<equip::Candidate> candidates = equip::candidates(_type, careerType, false);
    const RecordRef<GDEEquipmentData> worn = equip::readSlot(slot, heroHashcode);
    if (worn && worn->equipId() != 0) {
        showWornRow(*worn);
        initEquipDetailPanel(worn->equipId(), worn->equipLv() + worn->equipUpLv(), worn->equipUpLv(), worn->equipType(),
                             true);
    } else {
        showEmptyWornRow();
        if (candidates.empty()) {
            // Nothing to wear and nothing worn: the hint says so, and no piece is on show.
            setEquipDetailPanelEmpty();
        } else {
            const equip::Candidate& first = candidates.front();
            if (_type == EquipType::Armor) logInfo("{}ArmorDetil", first.id);
            initEquipDetailPanel(first.id, first.lv + first.upLv, first.upLv, first.subType, false);
        }
    }
    // The grid gets the career and the slot's flags before ItemsInit, so the fill works for this
    // knight and slot.
    BXPageController& grid = *pageController;
    grid.pageIndex = 0;
    grid.careerType = careerType;
    grid.isMasterHand = isMasterHand;
    grid.isSecondStone = isSecondStone;
    grid.ItemsInit(equip::gridKind(_type), true);
    // The marking done inside initEquipDetailPanel ran on the cells as they were before this fill,
    // so it is repeated on the new ones.
    markShownPiece();
}

// Marks at most one cell, the first active one whose id and upgrade level both match the piece on
// show; the same id with other upgrades is a different stack. A worn piece on show marks none.
// Every cell is set either way, which clears older marks.
void BXEquipSelect::markShownPiece() {
    bool marked = false;
    for (const Ref<BXSingleItem>& cell : pageController->items) {
        const bool shown = !isRemoveEquip && !marked && currEquipId != 0 && cell->object().activeSelf() &&
                           cell->itemId == currEquipId && cell->itemUpLv == currEquipUpLv;
        marked = marked || shown;
        cell->SetSelectUI_SelectMode(shown);
    }
}

void BXEquipSelect::showWornRow(const GDEEquipmentData& worn) {
    const std::string_view table = equip::tableOf(_type);
    equipedItemBtn->setActive(true);
    setInteractable(*equipedItemBtn, true);
    equipedItemImg->setSprite(std::string(equip::kEquipImagePath) + getImageName(table, worn.equipId()));
    const TableList rows = dm().ReadFromCSV(table);
    const TableRow* row = rows->findById(worn.equipId());
    // A piece missing from the table gets the background of rarity 1.
    equipedFrameImg->setSprite(equip::rarityBack(row ? cellInt(*row, "rarity") : 1));
    equipedUpTimes->initequipUpNum(worn.equipUpLv());
    equipedItemLevel->setText(BXGameManager::T("LV.") + std::to_string(worn.equipLv() + worn.equipUpLv()));
    // The translated name still carries its star marks, which are cut here.
    equipedItemName->setText(withoutStarMarks(getEquipName(table, worn.equipId())));
}

// Besides blanking the row, this turns equipedItemBtn off, which InitEquipSelectPanel reads as
// nothing being worn.
void BXEquipSelect::showEmptyWornRow() {
    equipedItemBtn->setActive(false);
    setInteractable(*equipedItemBtn, false);
    equipedItemImg->setSprite(emptyImgPath);
    equipedUpTimes->initequipUpNum(0);
    equipedItemLevel->setText("");
    equipedItemName->setText("");
}

void BXEquipSelect::equipedItemBtnTapped() {
    const RecordRef<GDEEquipmentData> worn = wornRecord();
    if (!worn || worn->equipId() == 0) return;
    initEquipDetailPanel(worn->equipId(), worn->equipLv() + worn->equipUpLv(), worn->equipUpLv(), worn->equipType(),
                         true);
}

// Shows one piece and makes it the target of the button: isEquiped true means the next tap removes
// it, false means it is put on. The currEquip fields are set before markShownPiece, which compares
// the cells with them.
void BXEquipSelect::initEquipDetailPanel(int equipId, int equipLv, int equipUpLv, int equipType, bool isEquiped) {
    equipDetailPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeInByScale(equipDetailPanel);
    // The detail is part of this panel: the back key closes the panel, not the detail alone.
    std::erase(EHAndroidBackController::Instance().popStacks, equipDetailPanel);
    setInteractable(*equipedOrRemoveBtn, true);
    currEquipId = equipId;
    currEquipLv = equipLv;
    currEquipUpLv = equipUpLv;
    currEquipType = equipType;
    isRemoveEquip = isEquiped;
    // Cleared before the kind's own detail is drawn, so a piece that writes nothing here does not
    // keep the text of the last one.
    suitCareerText->setText("");
    switch (_type) {
        case EquipType::Armor: initArmorDetailPanel(equipId, equipLv, equipUpLv, isEquiped); break;
        case EquipType::Handheld: initHandheldDetailPanel(equipId, equipLv, equipUpLv, isEquiped); break;
        case EquipType::Stone: initStoneDetailPanel(equipId, equipLv, equipUpLv, isEquiped); break;
        default: break;
    }
    markShownPiece();
    refreshLists();
}

// knightSelectType says which list is in use: Battle redraws the battle selection, All the
// management panel, and other modes neither.
void BXEquipSelect::refreshLists() {
    const KnightSelectType mode = BXGameManager::Instance().knightSelectType;
    if (mode == KnightSelectType::Battle && heroSelect) heroSelect->HeroPanelInit();
    if (mode == KnightSelectType::All && knightManagePanel) knightManagePanel->knightsInit(false, false);
}

void BXEquipSelect::refeshEmptyEquipPanel(bool state) {
    emptyEquipPanel->setActive(state);
}

// The piece coming off needs a place in the bag. If there is none, the player is asked first,
// because going on destroys that piece; otherwise the change happens at once. Filling an empty
// slot brings nothing back, so it never asks.
void BXEquipSelect::equipOrRemoveBtnTapped() {
    if (currEquipId == 0) return;
    const equip::Slot slot = equip::slotOf(_type, isMasterHand, isSecondStone);
    if (isRemoveEquip) {
        if (equip::fullOnRemove(slot, currEquipId, currEquipUpLv)) {
            askBeforeLosing(currEquipId, currEquipUpLv, false);
        } else {
            removeWorn();
        }
        return;
    }
    const RecordRef<GDEEquipmentData> worn = wornRecord();
    // The swap test gets both pieces, since the one put on leaves the bag as the worn one returns.
    // With nothing worn the test is skipped and worn is not read.
    if (!worn || worn->equipId() == 0 ||
        !equip::fullOnSwap(slot, worn->equipId(), worn->equipUpLv(), currEquipId, currEquipUpLv)) {
        putOnShown();
        return;
    }
    askBeforeLosing(worn->equipId(), worn->equipUpLv(), true);
}

// lostId and lostUpLv name the piece to be destroyed, which is the worn one in both cases;
// thenPutOn tells a swap from a plain removal. Nothing changes until the answer is a confirmation.
void BXEquipSelect::askBeforeLosing(int lostId, int lostUpLv, bool thenPutOn) {
    const Ref<BXEquipSelect> self(*this);
    // The answer acts on the piece and slot that were asked about, not on whatever the panel shows by then.
    const int hashcode = heroHashcode;
    const equip::Slot slot = equip::slotOf(_type, isMasterHand, isSecondStone);
    const int shownId = currEquipId;
    const int shownUpLv = currEquipUpLv;
    WMPopoutController::CreatePopoutAlert(
        "", getInventoryFullMessage(), WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [=](WMPopoutController&, PopoutWindowAlertActionType answer) {
            // The answer arrives later, when the panel may be gone, so self is tested before it is
            // used.
            if (answer != PopoutWindowAlertActionType::OnConfirm || !self) return;
            BXEquipSelect& panel = *self;
            // If the knight, the slot or the piece on show has changed since the question, the
            // answer is dropped.
            if (panel.heroHashcode != hashcode ||
                equip::slotOf(panel._type, panel.isMasterHand, panel.isSecondStone) != slot ||
                panel.currEquipId != shownId || panel.currEquipUpLv != shownUpLv)
                return;
            // The worn piece must still be the one named in the question, or another piece would
            // be destroyed in its place.
            const RecordRef<GDEEquipmentData> worn = panel.wornRecord();
            if (!worn || worn->equipId() != lostId || worn->equipUpLv() != lostUpLv) return;
            // This has to come before deleteOne: putOnShown turns back when the chosen piece is
            // not free, and the worn one would by then be lost with nothing put on.
            if (thenPutOn && !equip::isFree(slot, shownId, shownUpLv)) return;
            // Only one piece of that id and upgrade level is deleted. The slot is then overwritten
            // by putOnShown or cleared by removeWorn.
            equip::deleteOne(slot, lostId, lostUpLv);
            if (thenPutOn) {
                panel.putOnShown();
            } else {
                panel.removeWorn();
            }
        },
        "con");
}

void BXEquipSelect::removeWorn() {
    equip::clearSlot(equip::slotOf(_type, isMasterHand, isSecondStone), heroHashcode);
    refreshState();
}

void BXEquipSelect::putOnShown() {
    const equip::Slot slot = equip::slotOf(_type, isMasterHand, isSecondStone);
    // A piece that left the bag since it was drawn (sold, or worn elsewhere) cannot be put on: that would wear one
    // piece twice.
    if (!equip::isFree(slot, currEquipId, currEquipUpLv)) {
        // Drawing the whole panel again replaces the outdated choice, and the slot is left as it
        // is.
        InitEquipSelectPanel();
        return;
    }
    // The slot keeps the piece's own sub-type, whether it was shown from a cell (which knows only its kind) or first.
    const int subType = equip::stackSubType(slot, currEquipId, currEquipUpLv, currEquipType);
    equip::putOn(slot, heroHashcode, currEquipId, currEquipLv, currEquipUpLv, subType, currEquipFightForce);
    refreshState();
}

// Runs after a slot has changed. Whoever opened the panel hears of it through Callback, if one is
// set; the detail and list panels are redrawn for the same knight where they exist, and this panel
// closes.
void BXEquipSelect::refreshState() {
    logInfo("刷新成功！");
    if (Callback) Callback();
    if (heroDetail) heroDetail->InitHeroDetailPanel(heroHashcode);
    closeBtnTapped();
    refreshLists();
    if (EHHeroDetailPanel) EHHeroDetailPanel->InitHeroDetailPanel(heroHashcode);
}

std::string BXEquipSelect::getInventoryFullMessage() {
    return BXGameManager::T("Inventor_Full_Lost");
}

void BXEquipSelect::gotoForgeBtnTapped() {
    // True from kingdom level 1 on; at level 0 the sum is 1 and the message below is shown
    // instead.
    if (dm().playerData->kingdomLv() + 1 > 1) {
        if (!forgePanel) return;
        Object& forge = forgePanel->object();
        if (const Ref<Canvas> canvas = forge.get<Canvas>()) {
            canvas->sortingOrder = kForgeOrder;
        } else if (forge.parent() == object().parent() && forge.siblingIndex() < object().siblingIndex()) {
            // Panels without canvases draw in sibling order: the forge goes just above this one, and stays below the
            // dialogs and the tutorial's spotlight.
            forge.setSiblingIndex(object().siblingIndex());
        }
        // Links the forge back to this panel while both are open; onDisable undoes it.
        forgePanel->equipSelect = Ref<BXEquipSelect>(*this);
        forge.setScale(1);
        UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(forge));
        forgePanel->initForgePanel();
        // The forge opens on its handheld tab whatever kind this panel shows, and only after
        // initForgePanel has set it up.
        forgePanel->forgeHandheldBtnTapped();
        return;
    }
    WMPopoutController::CreatePopoutAlert(BXGameManager::T("Tip"), BXGameManager::T("NOT_BUILD_YET_MSG"),
                                          WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "");
}

void BXEquipSelect::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void BXEquipSelect::onDisable() {
    // However the panel goes (its close, the back key), the forge no longer redraws it.
    if (forgePanel && forgePanel->equipSelect.get() == this) forgePanel->equipSelect = {};
}

// An id the table does not have gives an empty name.
std::string BXEquipSelect::getImageName(std::string_view table, int id) {
    const TableList rows = dm().ReadFromCSV(table);
    const TableRow* row = rows->findById(id);
    return row ? cellText(*row, "image") : std::string();
}

// Returns the translated name with its star marks, or an empty string for an unknown id; callers
// that show it as plain text cut the marks themselves.
std::string BXEquipSelect::getEquipName(std::string_view table, int id) {
    const TableList rows = dm().ReadFromCSV(table);
    const TableRow* row = rows->findById(id);
    return row ? dm().getEquipNameTranslation(cellText(*row, "name")) : std::string();
}

}  // namespace tw
