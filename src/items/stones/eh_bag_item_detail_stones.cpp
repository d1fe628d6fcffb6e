// The item popup's summon and awake stones: fifty stones call a named knight, and an awake stone stack breaks down
// into sparks.

#include <string>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_bag_item_detail.h"
#include "items/bag/eh_single_bag_item.h"
#include "items/stones/stone_rules.h"
#include "knights/hire/eh_hero_info.h"
#include "state/records/player.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
constexpr float kSummonShowSeconds = 1.5f;
constexpr float kPreviewSeconds = 1.0f;

}  // namespace

void EHBagItemDetail::fillStoneActions(int id) {
    awakeStoneNum = stones::awakeStoneTable();
    if (id == stones::kAwakeSpark) itemDes->setText(BXGameManager::T("AwakeStoneHint"));
    if (stones::isAwakeStone(id)) itemDes->setText(T("Decompose", stones::awakeYield(id)));
    checkRareKnightOwnState();
    const stones::SummonStone* stone = stones::summonStoneOf(id);
    if (summonBtn) summonBtn->setActive(stone && !((*dm().playerData).*stone->owned)());
    if (resolveBtn) resolveBtn->setActive(stones::isAwakeStone(id));
}

void EHBagItemDetail::checkRareKnightOwnState() {
    GDEPlayerData& player = *dm().playerData;
    // The first four flags follow their own knight; the fifth stays only while all three of its knights are owned.
    for (const stones::SummonStone& stone : stones::summonStones()) {
        if ((player.*stone.owned)() && !dm().checkHeroOwned(stone.knightId)) (player.*stone.owned)(false);
    }
}

void EHBagItemDetail::summonBtnTapped() {
    if (!bagItem) return;
    if (!dm().checkIfCanHireKnight()) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("GuildFull"), kToastOrder);
        return;
    }
    if (bagItem->itemNum < stones::kSummonCost) {
        WMPopoutController::CreatePopoutMessage(BXGameManager::T("NeedSummonStoneNum"));
        return;
    }
    if (isProccessingSummon) return;
    const stones::SummonStone* stone = stones::summonStoneOf(bagItem->itemId);
    isProccessingSummon = true;
    if (summonBtn) summonBtn->setActive(false);
    // The stones go in the step that brings the knight, so a popup closed during the show costs nothing.
    Sequence show = IESummon(stone ? stone->knightId : 0, bagItem->itemId);
    run(std::move(show));
}

void EHBagItemDetail::getRareKnigts(int rareKnightId) {
    Sequence show = IESummon(rareKnightId, 0);
    run(std::move(show));
}

Sequence EHBagItemDetail::IESummon(int knightId, int stoneId) {
    if (getKnightAnim) {
        getKnightAnim->setScale(1);
        UIEffectManager::Instance().showAnimFadeIn(getKnightAnim);
    }
    co_await waitSeconds(kSummonShowSeconds);

    // The stack and the roster are read again: the tap was a moment ago.
    const bool paid = stoneId == 0 || (dm().getMaterialNum(stoneId) >= stones::kSummonCost &&
                                       dm().checkIfCanHireKnight() && bagItem && bagItem->itemId == stoneId);
    const Ref<EHHeroInfo> preview = rareHeroInfoPanel ? rareHeroInfoPanel->inChildren<EHHeroInfo>() : Ref<EHHeroInfo>();
    if (paid && knightId != 0 && preview) {
        if (stoneId != 0) {
            dm().consumeMaterial(stoneId, stones::kSummonCost);
            bagItem->itemNum -= stones::kSummonCost;
            bagItem->setNumText();
            refreshBtnStates();
        }
        UIEffectManager::Instance().showAnimFadeIn(rareHeroInfoPanel);
        preview->currentSelectHeroId = knightId;
        preview->currentSelectHeroExp = Number(1);
        preview->currentSelectHeroLv = 1;
        preview->currentSelectHeroHashCode = 0;
        preview->initHeroInfoPanel(0, "0", "0", "0", "0");
        preview->getRareKnigts();
    }
    co_await waitSeconds(kPreviewSeconds);

    if (getKnightAnim) UIEffectManager::Instance().hideAnimFadeOut(getKnightAnim);
    isProccessingSummon = false;
    // A second summon is offered while stones and an unowned knight remain.
    if (bagItem && bagItem->itemNum >= 1) fillStoneActions(bagItem->itemId);
}

void EHBagItemDetail::closeSummonPreview() {
    if (rareHeroInfoPanel) UIEffectManager::Instance().hideAnimFadeOut(rareHeroInfoPanel);
    if (bagItem && bagItem->itemNum < 1) closeBtnTapped();
}

void EHBagItemDetail::resolveBtnTapped() {
    if (!bagItem || !stones::isAwakeStone(bagItem->itemId)) return;
    const int id = bagItem->itemId;
    const int perStone = stones::awakeYield(id);
    const int count = dm().getMaterialNum(id);
    if (count < 1) return;
    dm().consumeMaterial(id, count);
    dm().addMaterial(stones::kAwakeSpark, perStone * count);
    bagItem->itemNum = 0;
    WMPopoutController::CreatePopoutMessage(
        dm().getMaterialNameById(stones::kAwakeSpark) + "+" + std::to_string(perStone * count), kToastOrder);
    closeWithNoAnim();
}

void EHBagItemDetail::onDisable() {
    // A show cut short by closing the popup took nothing and leaves no summon running.
    isProccessingSummon = false;
    if (getKnightAnim) getKnightAnim->setActive(false);
    // The next opening shows its own stack, not the knight of an earlier summon.
    if (rareHeroInfoPanel) rareHeroInfoPanel->setActive(false);
}

}  // namespace tw
