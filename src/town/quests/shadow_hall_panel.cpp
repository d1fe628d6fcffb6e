/*
 * Draws the three tabs of the Assassin's quest and supplies the step rules that ClassQuestPanel
 * runs. The first two steps collect materials that stay with the player until payStep takes them
 * on completion. The third works the other way round: UseStoneBtnTapped takes elf stones at each
 * offering and raises the stored progress, so completing it costs nothing more. The stage comes
 * from the player record and decides whether a tab shows live stock or finished numbers.
 */
#include "town/quests/shadow_hall_panel.h"

#include <algorithm>

#include "core/number.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "state/records/player.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

GDEPlayerData& player() {
    return *dm().playerData;
}

}  // namespace

TW_COMPONENT(ShadowHallPanel, ClassQuestPanel) {
    TW_FIELD(tab1Items);
    TW_FIELD(tab2Needs);
    TW_FIELD(tab2Finish);
    TW_OPERATION(UseStoneBtnTapped);
}

int ShadowHallPanel::ShadowHallLevel() const {
    return player().AssassinLv();
}

void ShadowHallPanel::redrawTab(int tab) {
    if (tab == 0) RefreshTab1();
    if (tab == 1) RefreshTab2();
    if (tab == 2) RefreshTab3();
}

void ShadowHallPanel::RefreshTab1() {
    for (std::size_t i = 0; i < tab1Items.size() && i < tab1NeedItemId.size(); ++i) {
        // Once the step is done its materials are spent, so the row shows 40/40 instead of the
        // remaining stock.
        const int have = stage() == 0 ? dm().getMaterialNum(tab1NeedItemId[i]) : kStep1Need;
        tab1Items[i]->InitWidth(have, kStep1Need, "{0}/{1}");
    }
    showGifts(0);
    showEnter(stage() == 0, "拼合典籍");
}

void ShadowHallPanel::RefreshTab2() {
    showGifts(1);
    // The twelve materials form three groups of four, in list order: finish mark 1 covers entries
    // 4 to 7.
    constexpr std::size_t kGroup = 4;
    for (std::size_t i = 0; i < tab2NeedItemId.size(); ++i) {
        const int have = stage() <= 1 ? dm().getMaterialNum(tab2NeedItemId[i]) : kStep2Need;
        if (i < tab2Needs.size()) tab2Needs[i]->setText(formatTexts("{0}/{1}", {std::to_string(have), "100"}));
    }
    for (std::size_t g = 0; g < tab2Finish.size(); ++g) {
        bool short_ = false;
        for (std::size_t k = g * kGroup; k < (g + 1) * kGroup && k < tab2NeedItemId.size(); ++k)
            short_ = short_ || dm().getMaterialNum(tab2NeedItemId[k]) < kStep2Need;
        // Past stage 1 the mark stays on whatever the stock, because the hand-in itself has
        // lowered it.
        tab2Finish[g]->setActive(!(stage() == 1 && short_));
    }
    showEnter(stage() < 2, "锻造神器");
}

void ShadowHallPanel::RefreshTab3() {
    const int p = stage() >= 3 ? kFull : player().Assassin4();
    progressText->setText(labelled(T("PROGRESS"), formatTexts("{0}/{1}", {std::to_string(p), std::to_string(kFull)})));
    // The fill runs backwards here: progress 35 leaves the image 0.65 full, and at 100 it is gone.
    progressImage->fillAmount = 1 - static_cast<float>(p) / kFull;
    showGifts(2);
    finishImage->setActive(player().Assassin4() > kFull - 1);
    const bool running = stage() < 3;
    addButton->setActive(running);
    showEnter(running, "完成");
}

// Every material must reach the need by itself; a surplus of one does not make up for another.
bool ShadowHallPanel::stepMet(int step) const {
    switch (step) {
        case 0:
            return std::ranges::all_of(tab1NeedItemId, [](int id) { return dm().getMaterialNum(id) >= kStep1Need; });
        case 1:
            return std::ranges::all_of(tab2NeedItemId, [](int id) { return dm().getMaterialNum(id) >= kStep2Need; });
        case 2: return player().Assassin4() > kFull - 1;
        default: return false;
    }
}

// Does not look at the stock, so it relies on stepMet having passed for the same step. Step 2
// takes nothing, its stones having gone with the offerings.
void ShadowHallPanel::payStep(int step) {
    if (step == 0)
        for (const int id : tab1NeedItemId) dm().consumeMaterial(id, kStep1Need);
    if (step == 1)
        for (const int id : tab2NeedItemId) dm().consumeMaterial(id, kStep2Need);
}

// Pays coins, elf stones and crystals for steps 0, 1 and 2, in the amounts given to the
// constructor: 50000, 50000 and 5.
void ShadowHallPanel::grantThirdGift(int step, int amount) {
    if (step == 0) dm().AddCoin(amount);
    if (step == 1) dm().addElfStoneNum(Number(amount));
    if (step == 2) dm().addCrystalNum(Number(amount));
}

void ShadowHallPanel::advanceStage() {
    player().AssassinLv.add(1);
}

// One offering turns 5000 elf stones into 5 points, so an empty bar needs 20 offerings, or 100000
// stones.
void ShadowHallPanel::UseStoneBtnTapped() {
    // A full bar takes no more stones, since they would buy no progress.
    if (player().Assassin4() >= kFull) return;
    if (dm().getElfStoneNum() < Number(kOfferStones)) {
        toastKey("ElfStoneNotEnough");
        return;
    }
    commit([] {
        // The cap matters when the stored value is not a multiple of 5: 98 becomes 100, not 103.
        player().Assassin4(std::min(player().Assassin4() + kOfferStep, kFull));
        dm().subElfStoneNum(Number(kOfferStones));
    });
    Refresh();
}

}  // namespace tw
