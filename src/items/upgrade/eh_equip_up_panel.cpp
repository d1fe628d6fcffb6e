/*
 * Raises one piece of equipment by using up two others of the same kind, for essence and coins.
 * The panel holds the kind and three slots, the main piece first; tapping a slot records its index
 * in currSelectEquipIndex and fills the list from the unworn stacks, and chooseAnEquip puts a pick
 * into the recorded slot. Starting the forge checks everything again, then hands a CommitGuard
 * both the change to the records and the animation that shows it. Two flags, _upgrading and
 * _autoFilling, mark a running sequence and must be lowered however that sequence ends.
 */
#include "items/upgrade/eh_equip_up_panel.h"

#include <string>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/table_cells.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_equip_up_times.h"
#include "items/upgrade/equip_up_result.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/items.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHSingEquipUp) {
    TW_FIELD(itemImg);
    TW_FIELD(levelText);
    TW_FIELD(nameText);
    TW_FIELD(equipUpTimes);
    TW_FIELD(equipUpPanel);
    TW_FIELD(isMainEquip);
    TW_FIELD(currEquipIndex);
    TW_OPERATION(EquipSelectBtnTapped);
}

TW_COMPONENT(EquipUpSelect) {
    TW_FIELD(items);
    TW_FIELD(equipUpPanel);
    TW_FIELD(emptyEquipPanel);
    TW_OPERATION(closeBtnTapped);
}

TW_COMPONENT(EHEquipUpPanel) {
    TW_FIELD(typeBtnImages);
    TW_FIELD(typeBtns);
    TW_FIELD(equipMain);
    TW_FIELD(equipConsumed1);
    TW_FIELD(equipConsumed2);
    TW_FIELD(equipUpResult);
    TW_FIELD(equipUpSelect);
    TW_FIELD(essenceText);
    TW_FIELD(coinText);
    TW_FIELD(essenceOwnedText);
    TW_FIELD(forgeAnimPanel);
    TW_FIELD(forgeAnim);
    TW_OPERATION(initEquipUpPanel);
    TW_OPERATION(forgeHandheldBtnTapped);
    TW_OPERATION(forgeArmorBtnTapped);
    TW_OPERATION(forgeStoneBtnTapped);
    TW_OPERATION(startForgeBtnTapped);
    TW_OPERATION(infoBtnTapped);
    TW_OPERATION(autoAddBtnTapped);
}

namespace {

using Kind = BXConstants::ForgeType;
constexpr int kForgeSound = 12;
constexpr float kAutoStepSeconds = 0.1f;
constexpr float kAnimScale = 0.33f;
constexpr float kHammerSwing = -12;
constexpr float kHammerGrowSeconds = 0.2f;
constexpr float kHammerSwingSeconds = 0.175f;
// Eight times 0.175 s is 1.4 s, the same as the three waits that follow the swing in IEStartForge,
// so change the two together.
constexpr int kHammerSwings = 8;

// Kinds other than handheld and stone count as armor; the other switches on the kind in this code
// fall back the same way.
const char* tableOf(Kind kind) {
    switch (kind) {
        case Kind::Handheld: return "handheld";
        case Kind::Stone: return "stone";
        default: return "armor";
    }
}

// Takes the lists of all three kinds, which need only share these four getters. The order is kept,
// because the candidate list refers to stacks by index.
template <class List>
std::vector<upgrade::Stack> toStacks(const List& list) {
    std::vector<upgrade::Stack> stacks;
    for (const auto& e : list) stacks.push_back({e->id(), e->lv(), e->upLv(), e->num()});
    return stacks;
}

// A stack is known by its id and upgrade level together, the same pair that applyUpgrade passes
// on; the plain level is not compared.
bool holds(const std::vector<upgrade::Stack>& stacks, const upgrade::SlotPiece& piece) {
    for (const upgrade::Stack& e : stacks)
        if (e.id == piece.id && e.upLv == piece.upLv && e.num > 0) return true;
    return false;
}

}  // namespace

// Builds a new list on each call, so a caller sees the bag as it is now and indexes from an
// earlier call should not be reused.
std::vector<upgrade::Stack> unwornStacks(Kind kind) {
    switch (kind) {
        case Kind::Handheld: return toStacks(dm().GetAllUnequipHandheld(false));
        case Kind::Stone: return toStacks(dm().GetAllUnequipStones(false));
        default: return toStacks(dm().GetAllUnequipArmors(false));
    }
}

// ------------------------------------------------------------------------------------------------------ one slot

void EHSingEquipUp::initEquip(int id, int level, int upLv) {
    itemId = id;
    itemLevel = level;
    itemUpLv = upLv;
    // The table follows the panel's current kind, so the kind has to be set before a slot is
    // filled.
    const TableRow* row = dm().ReadFromCSV(tableOf(equipUpPanel->type))->findById(id);
    if (!row) return;
    itemImg->setSprite("Sprites/EquipImage/" + cellText(*row, "image"));
    levelText->setText(T("LV.") + std::to_string(level));
    nameText->setText(dm().ClearEquipName(dm().getEquipNameTranslation(cellText(*row, "name"))));
    equipUpTimes->initequipUpNum(upLv);
}

// An itemId of 0 is what marks a slot as empty for the checks in the panel. The level goes to 0 as
// well, since the price is read from the main slot's level. The prompt differs between the main
// slot and the consumed ones.
void EHSingEquipUp::initEmpty(bool mainEquip) {
    itemId = 0;
    itemLevel = 0;
    itemUpLv = 0;
    isMainEquip = mainEquip;
    equipUpTimes->initequipUpNum(0);
    itemImg->setSprite("Sprites/Icon/plus");
    levelText->setText("");
    nameText->setText(T(mainEquip ? "C7ForgeText6" : "C7ForgeText7"));
}

void EHSingEquipUp::EquipSelectBtnTapped() {
    EHEquipUpPanel& panel = *equipUpPanel;
    if (panel.busy()) return;
    // The consumed pieces are chosen to go with a main piece, so that one has to be in place
    // first.
    if (!isMainEquip && panel.equipMain->itemId == 0) {
        toastKey("C7ForgeText8");
        return;
    }
    // The slot is emptied before the list is built, so the slots handed to upgrade::candidates no
    // longer hold the piece being replaced. The index must also be set before initEquipSelect,
    // which reads it.
    initEmpty(isMainEquip);
    panel.currSelectEquipIndex = currEquipIndex;
    const Ref<Object> list(panel.equipUpSelect->object());
    // Automatic filling leaves the group at alpha 0, so a list opened by hand has to be made
    // visible again.
    if (const Ref<CanvasGroup> group = list->get<CanvasGroup>()) group->alpha = 1;
    UIEffectManager::Instance().showAnimFadeIn(list);
    panel.equipUpSelect->initEquipSelect();
}

// Does the work of a tap for IEAutoAddEquip but keeps the list unseen. It does not ask busy(),
// because it runs while _autoFilling is already set.
void EHSingEquipUp::EquipSelectAutoBtnTapped() {
    EHEquipUpPanel& panel = *equipUpPanel;
    initEmpty(isMainEquip);
    const Ref<Object> list(panel.equipUpSelect->object());
    // Besides hiding the list, alpha 0 tells chooseAnEquip that there is nothing on screen to fade
    // out.
    if (const Ref<CanvasGroup> group = list->get<CanvasGroup>()) group->alpha = 0;
    list->setActive(true);
    panel.currSelectEquipIndex = currEquipIndex;
    panel.equipUpSelect->initEquipSelect();
}

// -------------------------------------------------------------------------------------------- the candidate list

void EquipUpSelect::initEquipSelect() {
    type = equipUpPanel->type;
    const std::vector<upgrade::Stack> stacks = unwornStacks(type);
    // Each entry of kept is an index into stacks, so both must come from this same call.
    const std::vector<int> kept =
        upgrade::candidates(stacks, equipUpPanel->slots(), equipUpPanel->currSelectEquipIndex);
    itemsCount = static_cast<int>(kept.size());
    refeshEmptyEquipPanel(itemsCount == 0);
    // The cells are a fixed set that is reused. With 5 cells and 3 candidates the last two are
    // switched off; candidates beyond the last cell are not shown.
    for (std::size_t p = 0; p < items.size(); ++p) {
        BXSingleItem& cell = *items[p];
        if (p >= kept.size()) {
            cell.object().setActive(false);
            continue;
        }
        cell.object().setActive(true);
        const upgrade::Stack& e = stacks[static_cast<std::size_t>(kept[p])];
        // The level shown includes the upgrades: a piece of level 5 with 2 upgrades is listed as
        // 7.
        cell.itemLevel = e.lv + e.upLv;
        cell.itemUpLv = e.upLv;
        cell.itemNum = e.num;
        switch (type) {
            case Kind::Handheld: cell.InitSword(e.id, e.upLv); break;
            case Kind::Stone: cell.InitStone(e.id, e.upLv); break;
            default: cell.InitArmor(e.id, e.upLv); break;
        }
    }
}

void EquipUpSelect::refeshEmptyEquipPanel(bool state) {
    emptyEquipPanel->setActive(state);
}

// Returns false without tapping when there is no candidate: initEquipSelect has then switched the
// first cell off. The slot being filled simply stays empty.
bool EquipUpSelect::tapFirst() {
    if (items.empty() || !items[0]->object().activeSelf() || items[0]->itemId == 0) return false;
    items[0]->BtnTapped();
    return true;
}

void EquipUpSelect::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

// --------------------------------------------------------------------------------------------------- the tab

void EHEquipUpPanel::initEquipUpPanel() {
    BXGameManager::Instance().isStrengthenEquip = true;
    equipUpResult->object().setActive(false);
    equipUpSelect->object().setActive(false);
    forgeAnimPanel->setActive(false);
    // Opening the tab starts on handhelds, after the result, the list and the animation of an
    // earlier visit have been hidden.
    forgeHandheldBtnTapped();
    rerfeshEssenceOwned();
}

// Refused while busy, so the kind cannot change under a running sequence. The slots are emptied
// because their ids belong to the table of the former kind.
void EHEquipUpPanel::openKind(Kind kind, int index) {
    if (busy()) return;
    type = kind;
    equipUpSelect->type = kind;
    setTypeBtnActived(index);
    resetAllEquip();
}

void EHEquipUpPanel::setTypeBtnActived(int index) {
    for (std::size_t i = 0; i < typeBtnImages.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        typeBtnImages[i]->setSprite(chosen ? "Sprites/Kit/chip-on" : "Sprites/Kit/chip-off");
        // The chosen kind's button stops taking taps, so tapping it again cannot clear the slots.
        // The bound check allows for fewer buttons than images.
        if (i < typeBtns.size()) typeBtns[i]->interactable = !chosen;
    }
}

EHSingEquipUp& EHEquipUpPanel::slot(int index) const {
    return index == 0 ? *equipMain : index == 1 ? *equipConsumed1 : *equipConsumed2;
}

// The order matters: startForgeBtnTapped and applyUpgrade treat the first entry as the piece to
// raise and the other two as the ones used up.
std::array<upgrade::SlotPiece, 3> EHEquipUpPanel::slots() const {
    return {equipMain->piece(), equipConsumed1->piece(), equipConsumed2->piece()};
}

void EHEquipUpPanel::resetAllEquip() {
    for (int i = 0; i < 3; ++i) {
        // The index is what a tap later stores in currSelectEquipIndex, so it must match the
        // numbering used by slot().
        slot(i).currEquipIndex = i;
        slot(i).initEmpty(i == 0);
    }
    refreshPrice();
}

// Both prices depend on the main piece's level alone, so this has to run after that slot is set;
// filling a consumed slot leaves them as they are.
void EHEquipUpPanel::refreshPrice() {
    priceEssence = upgrade::priceEssence(equipMain->itemLevel);
    priceCoin = upgrade::priceCoin(equipMain->itemLevel);
    essenceText->setText(std::to_string(priceEssence));
    coinText->setText(priceCoin.ToString());
}

void EHEquipUpPanel::rerfeshEssenceOwned() {
    essenceOwnedText->setText(dm().getEssenceNum().ToString());
}

void EHEquipUpPanel::chooseAnEquip(int itemId, int itemLevel, int itemUpLv, int /*type*/) {
    // Only _upgrading is asked here, not busy(), so that picks made while _autoFilling is set
    // still reach their slot.
    if (_upgrading) return;
    if (currSelectEquipIndex == 2) {
        equipConsumed2->initEquip(itemId, itemLevel, itemUpLv);
    } else if (currSelectEquipIndex == 1) {
        equipConsumed1->initEquip(itemId, itemLevel, itemUpLv);
    } else {
        // A new main piece clears both consumed slots, since they were picked to go with the
        // former one, and brings a new price.
        equipMain->initEquip(itemId, itemLevel, itemUpLv);
        equipConsumed1->initEmpty(false);
        equipConsumed2->initEmpty(false);
        refreshPrice();
    }
    const Ref<Object> list(equipUpSelect->object());
    const Ref<CanvasGroup> group = list->get<CanvasGroup>();
    // A list without a CanvasGroup counts as visible. At alpha 0 the fade is skipped, and
    // IEAutoAddEquip switches the list off itself.
    if (list->activeSelf() && (!group || group->alpha > 0.1f)) UIEffectManager::Instance().hideAnimFadeOut(list);
}

bool EHEquipUpPanel::checkBagUpToMaxNum(bool isTen) const {
    switch (type) {
        case Kind::Handheld: return dm().checkHandheldUnequipedUpToMaxNum(isTen);
        case Kind::Stone: return dm().checkStoneUnequipedUpToMaxNum(isTen);
        default: return dm().checkArmorUnequipedUpToMaxNum(isTen);
    }
}

void EHEquipUpPanel::startForgeBtnTapped() {
    // Every check comes before the commit, so a refusal at any of them costs nothing and shows its
    // own message.
    if (busy()) return;
    if (checkBagUpToMaxNum(true)) return toastKey("Inventory_Full_Rearrange");
    if (dm().getEssenceNum() < Number(priceEssence)) return toastKey("C7ForgeText2");
    if (dm().GetCoin() < priceCoin) return toastKey("CoinsNotEnough");
    const std::array<upgrade::SlotPiece, 3> pieces = slots();
    for (const upgrade::SlotPiece& piece : pieces)
        if (piece.id == 0) return toastKey("C7ForgeText6");
    // The slots were filled from the bag; should a piece have left it since, nothing is paid for it.
    const std::vector<upgrade::Stack> stacks = unwornStacks(type);
    for (const upgrade::SlotPiece& piece : pieces) {
        if (!holds(stacks, piece)) {
            // The slots no longer match the bag, so they are all cleared and the player picks
            // again.
            resetAllEquip();
            return toastKey("C7ForgeText6");
        }
    }
    Ref<CommitGuard> guard;
    // Climbs from this panel's object through its parents and takes the nearest guard; without one
    // the upgrade is not started.
    for (Ref<Object> at(object()); at && !guard; at = at->parent()) guard = at->get<CommitGuard>();
    if (!guard) return;
    // The pieces and prices read now are what is paid and raised, in one step; the animation only shows it.
    const Kind kind = type;
    const int essence = priceEssence;
    const Number coins = priceCoin;
    const Ref<EHEquipUpPanel> self(*this);
    Sequence shown = IEStartForge(kind, pieces[0].id, pieces[0].upLv);
    // Set before the commit and taken back here only if the guard refuses. After an accepted
    // commit, the end of IEStartForge or onDisable lowers it.
    _upgrading = true;
    if (!guard->commit([self, kind, pieces, essence, coins] { self->applyUpgrade(kind, pieces, essence, coins); },
                       std::move(shown)))
        _upgrading = false;
}

// Works from the values captured at the tap, not from the slots or the price fields. The first
// piece gains its upgrade, then one of each consumed piece is removed, so two equal pieces take
// two from their stack.
void EHEquipUpPanel::applyUpgrade(Kind kind, std::array<upgrade::SlotPiece, 3> pieces, int essence, Number coins) {
    switch (kind) {
        case Kind::Handheld:
            dm().addHandheldUpLv(pieces[0].id, pieces[0].upLv);
            dm().sellHandheld(pieces[1].id, pieces[1].upLv, 1);
            dm().sellHandheld(pieces[2].id, pieces[2].upLv, 1);
            break;
        case Kind::Stone:
            dm().addStoneUpLv(pieces[0].id, pieces[0].upLv);
            dm().sellStone(pieces[1].id, pieces[1].upLv, 1);
            dm().sellStone(pieces[2].id, pieces[2].upLv, 1);
            break;
        default:
            dm().addArmorUpLv(pieces[0].id, pieces[0].upLv);
            dm().sellArmor(pieces[1].id, pieces[1].upLv, 1);
            dm().sellArmor(pieces[2].id, pieces[2].upLv, 1);
            break;
    }
    dm().SubCoin(coins);
    dm().subEssenceNum(Number(essence));
    rerfeshEssenceOwned();
}

// Only shows the upgrade and writes no records. The piece comes in as arguments because
// resetAllEquip empties the slots before the result is filled; upLv is the upgrade level from
// before the raise. The waits add up to 1.9 s before the result appears.
Sequence EHEquipUpPanel::IEStartForge(Kind kind, int id, int upLv) {
    // The last run left the hammer at full size, so its starting pose is set each time.
    forgeAnim->scale = {kAnimScale, kAnimScale};
    forgeAnim->rotation = 0;
    UIEffectManager::Instance().showAnimFadeIn(forgeAnimPanel);
    tween::scale(forgeAnim, 1, kHammerGrowSeconds);
    // Waits out the growing, which takes kHammerGrowSeconds, before the sound and the swing begin.
    co_await waitSeconds(0.2f);
    if (const Ref<WMSoundManager> sound = WMSoundManager::Instance()) sound->PlayButtonSound(kForgeSound);
    tween::rotate(forgeAnim, kHammerSwing, kHammerSwingSeconds).yoyo(kHammerSwings);
    co_await waitSeconds(0.4f);
    co_await waitSeconds(0.5f);
    co_await waitSeconds(0.5f);
    UIEffectManager::Instance().hideAnimFadeOut(forgeAnimPanel);
    co_await waitSeconds(0.3f);
    forgeAnim->rotation = 0;
    // The pieces stay in their slots while the hammer swings; the records changed at the tap.
    resetAllEquip();
    const Ref<Object> result(equipUpResult->object());
    result->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(result);
    equipUpResult->intEquipUpResult(kind, id, upLv);
    // The records changed at the tap; the result takes taps as soon as it shows.
    _upgrading = false;
}

void EHEquipUpPanel::infoBtnTapped() {
    WMPopoutController::CreatePopoutAlert(T("Tip"), T("C7ForgeText3"), WMPopoutController::kDefaultOrder, true,
                                          PopoutWindowAlertType::ConfrimMessage, {}, "con");
}

void EHEquipUpPanel::autoAddBtnTapped() {
    if (busy()) return;
    if (equipMain->itemId == 0) return toastKey("C7ForgeText8");
    // Raised before the sequence starts, so a second tap during its pauses does not start another
    // one.
    _autoFilling = true;
    run(IEAutoAddEquip());
}

// Fills only the consumed slots that are still empty, so a piece picked by hand stays. The list is
// built anew for the second slot, after the first pick has landed, so that pick is among the slots
// given to upgrade::candidates. Filling both takes four pauses of 0.1 s, 0.4 s in all.
Sequence EHEquipUpPanel::IEAutoAddEquip() {
    if (equipConsumed1->itemId == 0) {
        equipConsumed1->EquipSelectAutoBtnTapped();
        co_await waitSeconds(kAutoStepSeconds);
        equipUpSelect->tapFirst();
        co_await waitSeconds(kAutoStepSeconds);
    }
    if (equipConsumed2->itemId == 0) {
        equipConsumed2->EquipSelectAutoBtnTapped();
        co_await waitSeconds(kAutoStepSeconds);
        equipUpSelect->tapFirst();
        co_await waitSeconds(kAutoStepSeconds);
    }
    // The list was left active at alpha 0, whether or not a piece was found, so it is switched off
    // here.
    equipUpSelect->object().setActive(false);
    _autoFilling = false;
}

// Both sequences lower their flag only in their last step. If one were cut off by closing the
// panel, a raised _upgrading would make chooseAnEquip ignore every later pick.
void EHEquipUpPanel::onDisable() {
    // A stopped sequence leaves nothing held.
    _upgrading = false;
    _autoFilling = false;
}

}  // namespace tw
