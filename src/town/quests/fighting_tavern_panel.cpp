/*
 * Draws the three tabs of the Pugilist's quest and fills in the hooks that ClassQuestPanel calls
 * to test, charge and reward a step. The stage is read from the player record at each call, so a
 * redraw follows any change to it. Choosing a knight runs from AddHeroBtnTapped, which notes the
 * slot, through chooseKnight to takeKnight; sendChosen then turns the chosen knights into
 * progress. Throughout, knightHashcodeArr and the slots' itemHashcode must name the same knights,
 * with 0 standing for an empty slot.
 */
#include "town/quests/fighting_tavern_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/roster/bx_heroes_select.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
// Both ends belong to the range: asksBeforeSending treats ids 10000001 to 10000007 as named
// knights.
constexpr int kFirstNamedKnight = 10000001;
constexpr int kLastNamedKnight = 10000007;
// Indexed by the same row number as counter() and tab2NeedNum, so the three keep one order. The
// translated text is the format that InitWidth fills.
constexpr std::array<const char*, 4> kTaskKeys{"fighterTask2_1", "fighterTask2_2", "fighterTask2_3", "fighterTask2_4"};

GDEPlayerData& player() {
    return *dm().playerData;
}

// Callers keep k between 0 and 3; any value past 2 reads the fourth counter.
int counter(int k) {
    switch (k) {
        case 0: return player().Pugilist2_1();
        case 1: return player().Pugilist2_2();
        case 2: return player().Pugilist2_3();
        default: return player().Pugilist2_4();
    }
}

}  // namespace

TW_COMPONENT(FightingTavernPanel, ClassQuestPanel) {
    TW_FIELD(tab1Items);
    TW_FIELD(tab2Items);
    TW_FIELD(heroes);
    // May be left unset: AddHeroBtnTapped then looks the picker up and keeps it.
    TW_OPTIONAL(heroesSelectPanel);
    TW_OPERATION(AddHeroBtnTapped);
    TW_OPERATION(RemoveHero);
    TW_OPERATION(RemoveSlotBtnTapped);
    TW_OPERATION(SendKnightBtnTapped);
    TW_OPERATION(Add1StarHeroBtnTapped);
}

int FightingTavernPanel::FightingTavernLevel() const {
    return player().PugilistLv();
}

// Adds the knight's level and its star upgrades, so level 3 with two upgrades counts as 5. A
// hashcode that is not owned counts as 0.
int FightingTavernPanel::starsOf(int hashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(hashcode);
    return hero ? hero->lv() + hero->starNumUpgradeTimes() : 0;
}

// A knight at level 3 with one star upgrade reaches kAskFromStars and asks; one at level 3 without
// upgrades asks only if its id is in the named range.
bool FightingTavernPanel::asksBeforeSending(int hashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(hashcode);
    if (!hero) return false;
    const bool named = hero->id() >= kFirstNamedKnight && hero->id() <= kLastNamedKnight;
    return named || starsOf(hashcode) >= kAskFromStars;
}

void FightingTavernPanel::redrawTab(int tab) {
    if (tab == 0) RefreshTab1();
    if (tab == 1) RefreshTab2();
    if (tab == 2) RefreshTab3();
}

void FightingTavernPanel::RefreshTab1() {
    for (std::size_t i = 0; i < tab1Items.size() && i < tab1NeedItemId.size(); ++i) {
        // Completing the step takes the materials, so from stage 1 on the row shows the need as
        // met, such as 100/100, rather than what is left in stock.
        const int have = stage() == 0 ? dm().getMaterialNum(tab1NeedItemId[i]) : tab1NeedNum[i];
        tab1Items[i]->InitWidth(have, tab1NeedNum[i], "{0}/{1}");
    }
    showGifts(0);
    showEnter(stage() == 0, "重建道馆");
}

void FightingTavernPanel::RefreshTab2() {
    for (std::size_t k = 0; k < tab2Items.size() && k < tab2NeedNum.size(); ++k) {
        // From stage 2 on the needed number stands in for the counter, which keeps the finished
        // rows full.
        const int have = stage() < 2 ? counter(static_cast<int>(k)) : tab2NeedNum[k];
        tab2Items[k]->InitWidth(have, tab2NeedNum[k], T(kTaskKeys[k]));
    }
    showGifts(1);
    showEnter(stage() == 1, "开张准备");
}

void FightingTavernPanel::RefreshTab3() {
    const int p = stage() >= 3 ? kFull : player().Pugilist4();
    progressText->setText(labelled(T("PROGRESS"), formatTexts("{0}/{1}", {std::to_string(p), std::to_string(kFull)})));
    // The cast comes before the division; in whole numbers 35 / 100 would give an empty bar
    // instead of 0.35.
    progressImage->fillAmount = static_cast<float>(p) / kFull;
    // The slots are shown empty, so the choice is cleared with them: a sending fires only knights on show.
    knightHashcodeArr.clear();
    for (const Ref<EHSingleTrainItem>& slot : heroes) {
        slot->initEmpty();
        slot->itemHashcode = 0;
    }
    showGifts(2);
    const bool sending = stage() == 2;
    finishImage->setActive(!sending);
    addButton->setActive(sending);
    showEnter(sending, "骑士训练");
}

// Each material is tested against its own need, and holding exactly the need is enough.
bool FightingTavernPanel::Tab1Finish() const {
    for (std::size_t i = 0; i < tab1NeedItemId.size(); ++i)
        if (dm().getMaterialNum(tab1NeedItemId[i]) < tab1NeedNum[i]) return false;
    return true;
}

bool FightingTavernPanel::Tab2Finish() const {
    for (std::size_t k = 0; k < tab2NeedNum.size(); ++k)
        if (counter(static_cast<int>(k)) < tab2NeedNum[k]) return false;
    return true;
}

bool FightingTavernPanel::Tab3Finish() const {
    return player().Pugilist4() > kFull - 1;
}

bool FightingTavernPanel::stepMet(int step) const {
    // A step outside 0 to 2 is never met, so it cannot be paid or rewarded through this test.
    return step == 0 ? Tab1Finish() : step == 1 ? Tab2Finish() : step == 2 && Tab3Finish();
}

// Only the first step has something left to take here: the second asks for counters, and the
// knights of the third are already gone when sendChosen has filled the bar.
void FightingTavernPanel::payStep(int step) {
    if (step != 0) return;
    for (std::size_t i = 0; i < tab1NeedItemId.size(); ++i) dm().consumeMaterial(tab1NeedItemId[i], tab1NeedNum[i]);
}

// Step 1 pays 20 of the potion in rewardPotion; steps 0 and 2 pay 50000 and 100000 coins.
void FightingTavernPanel::grantThirdGift(int step, int amount) {
    if (step == 1)
        dm().addPotion(rewardPotion, true, amount);
    else
        dm().AddCoin(amount);
}

void FightingTavernPanel::advanceStage() {
    player().PugilistLv.add(1);
}

void FightingTavernPanel::AddHeroBtnTapped(int slot) {
    // With the bar at 100 no further knight can be picked, since sendChosen would cut off the
    // extra stars.
    if (stage() > 3 || player().Pugilist4() > kFull - 1) return;
    // Noted before the picker opens, because takeKnight reads it once a knight comes back.
    _selectId = slot;
    BXGameManager& game = BXGameManager::Instance();
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::NewClass;
    if (!heroesSelectPanel) heroesSelectPanel = scenes().findFirst<BXHeroesSelect>(Search::All);
    if (!heroesSelectPanel) return;
    heroesSelectPanel->fighterPanel = Ref<FightingTavernPanel>(this);
    Ref<Object> picker(heroesSelectPanel->object());
    picker->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(picker);
    heroesSelectPanel->trainKnightsInit(knightHashcodeArr, 0);
}

// Takes an ordinary knight at once; one that asksBeforeSending picks out is taken only after the
// player confirms. A hashcode that is no longer owned is dropped.
void FightingTavernPanel::chooseKnight(int hashcode) {
    if (!dm().GetHeroOwnedByHashcode(hashcode)) return;
    if (!asksBeforeSending(hashcode)) {
        takeKnight(hashcode);
        return;
    }
    // The answer arrives later, so the callback holds its own reference and tests it before
    // touching the panel.
    const Ref<FightingTavernPanel> self(this);
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("addSendKnightTip"), kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self, hashcode](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (self && answer == PopoutWindowAlertActionType::OnConfirm) self->takeKnight(hashcode);
        },
        "con");
}

void FightingTavernPanel::takeKnight(int hashcode) {
    // The slot number was handed in by the button, so it is checked before it indexes heroes.
    if (_selectId < 0 || _selectId >= static_cast<int>(heroes.size())) return;
    // A knight already in a slot is not taken twice; otherwise its stars would be counted once for
    // each slot.
    if (std::ranges::find(knightHashcodeArr, hashcode) != knightHashcodeArr.end()) return;
    // A slot that held another knight gives it back to the picker.
    const Ref<EHSingleTrainItem>& slot = heroes[static_cast<std::size_t>(_selectId)];
    if (slot->itemHashcode != 0) std::erase(knightHashcodeArr, slot->itemHashcode);
    // List and slot change together. With 11 and 12 chosen, putting 13 in the slot of 11 leaves
    // the list as 12, 13.
    knightHashcodeArr.push_back(hashcode);
    slot->InitKnight(hashcode);
}

void FightingTavernPanel::RemoveHero(int hashcode) {
    std::erase(knightHashcodeArr, hashcode);
    for (const Ref<EHSingleTrainItem>& slot : heroes) {
        if (slot->itemHashcode != hashcode) continue;
        slot->initEmpty();
        slot->itemHashcode = 0;
    }
}

// On an empty slot this passes 0, which matches no chosen knight and merely empties the empty
// slots again.
void FightingTavernPanel::RemoveSlotBtnTapped(int slot) {
    if (slot >= 0 && slot < static_cast<int>(heroes.size()))
        RemoveHero(heroes[static_cast<std::size_t>(slot)]->itemHashcode);
}

void FightingTavernPanel::SendKnightBtnTapped() {
    if (knightHashcodeArr.empty()) return;
    const Ref<FightingTavernPanel> self(this);
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("sendKnightTip"), kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (self && answer == PopoutWindowAlertActionType::OnConfirm) self->sendChosen();
        },
        "con");
}

// Credits and fires the chosen knights inside one commit, so no tap can come between the stars and
// the loss of the knight. This fills the bar but does not raise the stage.
void FightingTavernPanel::sendChosen() {
    commit([this] {
        for (const Ref<EHSingleTrainItem>& slot : heroes) {
            const int hashcode = slot->itemHashcode;
            if (hashcode == 0) continue;
            // The stars are read before the knight is fired, because starsOf answers 0 for one
            // that is no longer owned.
            player().Pugilist4.add(starsOf(hashcode));
            std::erase(knightHashcodeArr, hashcode);
            dm().fireHeroOwned(hashcode);
            slot->initEmpty();
            slot->itemHashcode = 0;
        }
        // Capped after the loop, as the sum may overshoot: 95 plus knights worth 8 stars is stored
        // as 100, not 103.
        player().Pugilist4(std::min(player().Pugilist4(), kFull));
    });
    Refresh();
}

}  // namespace tw
