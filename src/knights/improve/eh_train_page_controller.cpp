/*
 * Holds the list of knights that a training or promote will consume and draws it into slots. The
 * list of hash codes is the source: changes go to it first, the slots are redrawn from it, and
 * slot buttons call back into the page. Total exp is summed from the slots, so a redraw has to
 * come before the owner refreshes its figures. When both tabs are wired, the promote tab decides
 * the capacity, the target and the picker mode. Consuming fires the knights and then empties list
 * and slots.
 */
#include "knights/improve/eh_train_page_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "knights/improve/eh_promote.h"
#include "knights/improve/eh_train_panel.h"
#include "knights/improve/train_rules.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/records/knights.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// The seven knights given by events are never offered as fodder by the auto-adds.
constexpr int kFirstSpecialKnight = 10000001;
constexpr int kLastSpecialKnight = 10000007;

}  // namespace

TW_COMPONENT(EHSingleTrainItem) {
    TW_FIELD(card);
    TW_FIELD(addBtn);
    TW_FIELD(removeBtn);
    TW_FIELD(owner);
    TW_OPERATION(removeBtnTapped);
    TW_OPERATION(addBtnTapped);
}

void EHSingleTrainItem::InitKnight(int heroHashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    // A knight that is no longer owned turns the slot into an empty one, so a stale hash code adds
    // no exp.
    if (!hero) {
        initEmpty();
        return;
    }
    removeBtn->setActive(true);
    addBtn->setActive(false);
    itemId = hero->id();
    itemHashcode = hero->hashCode();
    itemExp = Number(hero->n_exp());
    // The star comes from the table entry with the knight's own upgrades applied, so a raised
    // knight is valued at its present star.
    itemTrainExp = train::trainExp(itemExp, dm().GetHeroDataByID(itemId, hero->starNumUpgradeTimes()).starNum);
    card->object().setActive(true);
    card->InitBattleHero(*hero);
}

void EHSingleTrainItem::initEmpty() {
    itemId = 0;
    // getAllTraiExp sums this field, so an emptied slot must hold zero.
    itemTrainExp = Number::Zero;
    removeBtn->setActive(false);
    addBtn->setActive(true);
    card->object().setActive(false);
}

void EHSingleTrainItem::removeBtnTapped() {
    if (owner) owner->removeTrainKnight(itemHashcode);
}

void EHSingleTrainItem::addBtnTapped() {
    if (owner) owner->addTrainKnightBtnTapped();
}

TW_COMPONENT(EHTrainPageController) {
    TW_OPTIONAL(trainPanel);
    TW_OPTIONAL(promotePanel);
    TW_FIELD(items);
    TW_FIELD(heroesSelectPanel);
    TW_OPERATION(addTrainKnightBtnTapped);
    TW_OPERATION(addLowRarityKnights);
    TW_OPERATION(addLowRarityKnights3);
}

// The smaller of the rule's count and the slots that exist, which keeps indexes into items in
// range. A promote that needs 3 knights with 6 slots wired gives 3.
int EHTrainPageController::capacity() const {
    const int most = promotePanel ? promotePanel->reqPromoteKnightsNum() : train::kMaxFodder;
    return std::min(most, static_cast<int>(items.size()));
}

// Returns 0 when no target is chosen or neither tab is wired; addTrainKnightBtnTapped takes 0 as a
// reason to refuse.
int EHTrainPageController::targetHashcode() const {
    if (promotePanel) return promotePanel->traiKnightHashcode;
    return trainPanel ? trainPanel->traiKnightHashcode : 0;
}

void EHTrainPageController::refreshOwner() {
    if (promotePanel) promotePanel->refreshTrainNumAndExp();
    if (trainPanel) trainPanel->refreshTrainNumAndExp();
}

// Does not tell the owner: EHTrainPanel calls this while resetting itself and refreshes its price
// afterwards.
void EHTrainPageController::ItemsInit() {
    knightHashcodeArr.clear();
    initKnightItems();
}

// Taking the list by value lets a caller pass knightHashcodeArr itself, which the first line
// clears.
void EHTrainPageController::PromoteItemsInit(std::vector<int> keep) {
    knightHashcodeArr.clear();
    for (const int code : keep) {
        // Earlier entries win. With room for 2, the codes 5, 6, 7 leave 5 and 6 if both are still
        // owned; a code that is not owned takes no place.
        if (getAllTraiNum() < capacity() && dm().GetHeroOwnedByHashcode(code)) knightHashcodeArr.push_back(code);
    }
    initKnightItems();
}

// Redraws the slots up to capacity and leaves those beyond it alone. With 2 knights and a capacity
// of 5, slots 0 and 1 show knights and slots 2 to 4 are empty.
void EHTrainPageController::initKnightItems() {
    const int count = static_cast<int>(knightHashcodeArr.size());
    for (int k = 0; k < capacity(); ++k) {
        items[k]->object().setActive(true);
        if (k < count) {
            items[k]->InitKnight(knightHashcodeArr[k]);
        } else {
            items[k]->initEmpty();
        }
    }
}

// The owner's price and exp are not refreshed here; EHTrainPanel::addKnightToTrain does that after
// the call.
void EHTrainPageController::addTrainKnight(int heroHashcode) {
    if (heroHashcode == 0 || getAllTraiNum() >= capacity()) return;
    if (std::ranges::find(knightHashcodeArr, heroHashcode) != knightHashcodeArr.end()) return;
    knightHashcodeArr.push_back(heroHashcode);
    initKnightItems();
}

void EHTrainPageController::removeTrainKnight(int heroHashcode) {
    const auto it = std::ranges::find(knightHashcodeArr, heroHashcode);
    if (it == knightHashcodeArr.end()) return;
    knightHashcodeArr.erase(it);
    // Later knights move up one slot, so the slots are redrawn before the owner reads their exp.
    initKnightItems();
    refreshOwner();
}

void EHTrainPageController::addTrainKnightBtnTapped() {
    if (targetHashcode() == 0) {
        toastKey("SelectTrainKnight");
        return;
    }
    BXGameManager& game = BXGameManager::Instance();
    // The promote branch returns, so the code below runs with no promote tab. The non-zero target
    // tested above then proves that trainPanel is set.
    if (promotePanel) {
        game.isSelectKnight = true;
        game.knightSelectType = KnightSelectType::PromoteConsume;
        heroesSelectPanel->improveTab = promotePanel;
        heroesSelectPanel->object().scale = {1, 1};
        UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
        heroesSelectPanel->promoteKnightsInit(knightHashcodeArr, promotePanel->traiKnightHashcode,
                                              promotePanel->trainKnightStarNum);
        return;
    }
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::TrainConsume;
    heroesSelectPanel->trainPanel = trainPanel;
    heroesSelectPanel->object().scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    heroesSelectPanel->trainKnightsInit(knightHashcodeArr, trainPanel->traiKnightHashcode);
}

bool EHTrainPageController::checkConsumedKnightsInBattle() const {
    // State 1 counts as being in battle. One such knight is enough, and an empty list gives false.
    return std::ranges::any_of(knightHashcodeArr, [](int code) { return dm().GetHeroState(code) == 1; });
}

// Call this after the exp and price have been read: it empties the list and slots, and the owner's
// refresh then recalculates both figures.
void EHTrainPageController::consumeAllKnights() {
    for (const int code : knightHashcodeArr) {
        // Skips a knight that has gone since it was listed, which also guarantees the equipment
        // helper a valid record.
        if (!dm().GetHeroOwnedByHashcode(code)) continue;
        if (dm().checkFireHeroEquipsUnequipedUpToMaxNum(code)) {
            checkEquipsToAddBeforeFiredKnight(code);
        } else {
            dm().fireHeroOwned(code);
        }
    }
    knightHashcodeArr.clear();
    initKnightItems();
    refreshOwner();
}

void EHTrainPageController::checkEquipsToAddBeforeFiredKnight(int hashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(hashcode);
    struct Worn {
        int id = 0;
        int upLv = 0;
    };
    const auto worn = [](const RecordRef<GDEEquipmentData>& slot) {
        // An empty equipment slot is passed on as id 0 with level 0.
        return slot ? Worn{slot->equipId(), slot->equipUpLv()} : Worn{};
    };
    const Worn armor = worn(hero->equipedArmor());
    const Worn master = worn(hero->equipedMasterHand());
    const Worn slave = worn(hero->equipedSlaveHand());
    const Worn stone1 = worn(hero->equipedStone1());
    const Worn stone2 = worn(hero->equipedStone2());
    // Fired only after the ids and levels of the worn equipment are copied, since the record is
    // their source here.
    dm().fireHeroOwned(hashcode);
    dm().checkEquipsToDiscard(armor.id, armor.upLv, master.id, master.upLv, slave.id, slave.upLv, stone1.id,
                              stone1.upLv, stone2.id, stone2.upLv);
}

void EHTrainPageController::addIdleKnights(int starLimit, const char* noneKey) {
    if (!trainPanel) return;
    const int target = trainPanel->traiKnightHashcode;
    if (target == 0) {
        toastKey("SelectTrainKnight");
        return;
    }
    int added = 0;
    const auto candidates = dm().GetLevelHeroOwnedIdle(starLimit);
    if (!candidates.empty()) {
        // Any candidates at all replace the knights picked by hand; with no candidates the earlier
        // list stays.
        knightHashcodeArr.clear();
        for (const RecordRef<GDEHeroData>& hero : candidates) {
            if (!hero || hero->hashCode() == target) continue;
            if (hero->id() >= kFirstSpecialKnight && hero->id() <= kLastSpecialKnight) continue;
            if (getAllTraiNum() >= capacity()) break;
            knightHashcodeArr.push_back(hero->hashCode());
            ++added;
        }
    }
    // The slots come first because the panel's refresh takes its exp total from them.
    initKnightItems();
    trainPanel->refreshTrainNumAndExp();
    if (added == 0) toastKey(noneKey);
}

Number EHTrainPageController::getAllTraiExp() const {
    Number sum;
    // Bounded by capacity as well as by the list's length, so a capacity that has shrunk cannot
    // lead to reading past the slots.
    for (int k = 0; k < std::min(getAllTraiNum(), capacity()); ++k) sum += items[k]->itemTrainExp;
    return sum;
}

}  // namespace tw
