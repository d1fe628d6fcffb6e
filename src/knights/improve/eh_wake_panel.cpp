/*
 * Drives the tab that raises a knight's wake count for a material and elf stones. Choosing a
 * knight fills the columns for now and after, and the price is worked out only when the knight
 * stands at the top level of its rarity. A start reads the live stock again and hands the payment
 * to commit as a callback with an animation time. showResult and refreshAfterCommit are the
 * overrides that present the outcome and refill the tab. Costs come from the improve functions
 * both for the labels and for the payment, so the two follow the same formulas.
 */
#include "knights/improve/eh_wake_panel.h"

#include <algorithm>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_promote_result.h"
#include "knights/improve/eh_replace_knight.h"
#include "knights/improve/eh_star_up_panel.h"
#include "knights/improve/improve_rules.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kWakeAnimSeconds = 1.5f;
constexpr int kHelpOrder = 902;
constexpr char kHelpStyle[] = "Windows/PopoutForgeUnlockConfirmCon";
constexpr int kDebugGift = 1000;
constexpr int kDebugOrder = 999;

}  // namespace

// replacePanel is the one optional binding, which is why replaceBtnTapped tests it before use.
TW_COMPONENT(EHWakePanel, EHImproveTab) {
    TW_FIELD(badgeImg);
    TW_FIELD(badgeName);
    TW_FIELD(badgeReqNumText);
    TW_FIELD(badgeOwnNumText);
    TW_FIELD(badgeReqNum2Text);
    TW_FIELD(badgeOwnNum2Text);
    TW_FIELD(wakeNum1);
    TW_FIELD(wakeNum2);
    TW_FIELD(wakeImage1);
    TW_FIELD(wakeImage2);
    TW_OPTIONAL(replacePanel);
    TW_OPERATION(initStarUpPanel);
    TW_OPERATION(chooseKnightToTrainBtnTapped);
    TW_OPERATION(startTrainBtnTapped);
    TW_OPERATION(wakeInfoBtnTapped);
    TW_OPERATION(HelpBtnClick);
    TW_OPERATION(createBadgeMaterialDropHint);
    TW_OPERATION(replaceBtnTapped);
    TW_OPERATION(Debug_AddStarUpStone);
    TW_OPERATION(Debug_AddWakeUpStone);
}

void EHWakePanel::initStarUpPanel() {
    emptyTab();
}

void EHWakePanel::chooseKnightToTrainBtnTapped() {
    if (holding()) return;
    initStarUpPanel();
    openPicker(KnightSelectType::Wake);
}

// Used for a fresh choice and again as the refill after a commit, so it takes everything from the
// knight's record. If showKnight yields no record, the columns stay as they are.
void EHWakePanel::chooseKnightToTrain(int heroHashcode) {
    const GDEHeroData* hero = showKnight(heroHashcode);
    if (!hero) return;
    readHeroData(*hero, true, 0, 0);
    // The second column reads the same record with 1 instead of 0 as the last argument, matching
    // the wakes + 1 shown in wakeNum2.
    readHeroData(*hero, false, 0, 1);
    const int wakes = hero->wakeNum();
    if (dm().getLevelByExp(Number(hero->n_exp())) >= dm().getMaxLvByRarity(itemLevel)) {
        knightStarUpPanel->setActive(true);
        hintText->setActive(false);
        // This call also decides whether the start button is idle; the other branch has no price
        // and sets it idle directly.
        setupBadgeByCurrWakeNum(wakes);
        setupPropChange();
        wakeNum1->setText(std::to_string(wakes));
        wakeNum2->setText(std::to_string(wakes + 1));
    } else {
        knightStarUpPanel->setActive(false);
        // The hint is more than a label: startTrainBtnTapped refuses while it is active, so its
        // visibility carries the result of the level test.
        hintText->setActive(true);
        setStartIdle(true);
    }
    showPips(*wakeImage1, wakes);
    showPips(*wakeImage2, wakes + 1);
}

// Lights exactly one child of the row. With 5 children, index 2 lights the third, and index 7 is
// clamped to 4, the last.
void EHWakePanel::showPips(Object& row, int index) {
    const int count = row.childCount();
    // With no children the clamp below would get an upper bound of -1 under its lower bound of 0,
    // which std::clamp does not allow.
    if (count == 0) return;
    const int lit = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i) row.child(i)->setActive(i == lit);
}

// Shows both halves of the price for the next wake. At a wake count of 2 that is 101 × 2 + 200 =
// 402 of the material and 50 × 9 + 1950 = 2400 elf stones.
void EHWakePanel::setupBadgeByCurrWakeNum(int wakeNum) {
    badgeId = improve::kWakeMaterial;
    badgeReqNum = improve::wakeMaterialCost(wakeNum);
    std::string name;
    int minLevel = 0;
    if (improve::materialRow(badgeId, name, minLevel)) {
        badgeImg->setSprite("Sprites/Material_assets/material" + std::to_string(badgeId));
        badgeOwnNum = dm().getMaterialNum(badgeId);
        badgeReqNumText->setText("×" + std::to_string(badgeReqNum));
        badgeOwnNumText->setText(improve::ownedText(std::to_string(badgeOwnNum)));
        badgeName->setText(T(name));
    }
    badgeReqNum2 = improve::wakeElfStoneCost(wakeNum);
    badgeReqNum2Text->setText("×" + badgeReqNum2.ToString());
    badgeOwnNum2 = dm().getElfStoneNum();
    badgeOwnNum2Text->setText(improve::ownedText(badgeOwnNum2.ToString()));
    // Either shortage alone makes the button idle; owning exactly the required amount is enough.
    // It must come last, once both owned and required counts are set.
    setStartIdle(badgeOwnNum < badgeReqNum || badgeOwnNum2 < badgeReqNum2);
}

void EHWakePanel::startTrainBtnTapped() {
    if (holding()) return;
    // Hash code 0 stands for no chosen knight.
    if (traiKnightHashcode == 0) return improve::toast(T("SelectTrainKnight3"));
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(traiKnightHashcode);
    if (!hero) return improve::toast(T("SelectTrainKnight3"));
    if (hintText->activeSelf()) return;
    // The live stock and wake count decide, so a wake is never paid at an old price.
    const int wakes = hero->wakeNum();
    const int material = improve::wakeMaterialCost(wakes);
    const Number stones = improve::wakeElfStoneCost(wakes);
    if (dm().getMaterialNum(improve::kWakeMaterial) < material || dm().getElfStoneNum() < stones)
        return improve::toast(T("ResourcesNotEnough"));
    // Copied by value into the callback, so the payment and the wake go to the knight checked
    // here, whatever the tab has selected when the callback runs.
    const int hashCode = traiKnightHashcode;
    commit(
        [this, hashCode, material, stones] {
            const RecordRef<GDEHeroData> owned = dm().GetHeroOwnedByHashcode(hashCode);
            // The amounts were fixed before the commit, so raising the count below cannot change
            // what is paid.
            dm().consumeMaterial(improve::kWakeMaterial, material);
            dm().subElfStoneNum(stones);
            owned->wakeNum(owned->wakeNum() + 1);
            // Read after the count has gone up, so that the power is taken from the woken knight.
            afterTrainPower = dm().getFightForceByHashcode(hashCode);
        },
        kWakeAnimSeconds);
}

void EHWakePanel::showResult() {
    promoteResult->open();
    // The result panel needs this link back to the tab before initWakePanel fills it.
    promoteResult->currWakeItem = Ref<EHWakePanel>(*this);
    promoteResult->initWakePanel();
}

void EHWakePanel::refreshAfterCommit() {
    // The same knight stays chosen, now one wake higher, so the tab shows the price of the wake
    // after it.
    chooseKnightToTrain(traiKnightHashcode);
}

void EHWakePanel::wakeInfoBtnTapped() {
    WMPopoutController::CreateForgeUnlockPopoutAlert("", T("C7WakeInfo"), kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {}, kHelpStyle);
}

void EHWakePanel::HelpBtnClick() {
    std::string text = T("WakeUpInfo");
    // The translated text carries '#' where a line break belongs.
    std::ranges::replace(text, '#', '\n');
    WMPopoutController::CreateForgeUnlockPopoutAlert(T("Tip"), text, kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {}, kHelpStyle);
}

void EHWakePanel::createBadgeMaterialDropHint() {
    improve::createMaterialDropHint(improve::kWakeMaterial);
}

void EHWakePanel::replaceBtnTapped() {
    if (holding() || !replacePanel) return;
    replacePanel->replaceBtnTapped();
}

}  // namespace tw

namespace tw {

void EHWakePanel::Debug_AddStarUpStone() {
    // Covers stars 1 to 4, the ones that can still star up, and so the badge ids 10021 to 10024.
    for (int star = 1; star < improve::kStarUpTop; ++star) dm().addMaterial(improve::starUpBadgeId(star), kDebugGift);
    WMPopoutController::CreatePopoutMessage("Debug Add All StarupStone <color=green>1000</color>!", kDebugOrder);
}

void EHWakePanel::Debug_AddWakeUpStone() {
    // A wake needs stones and material together, so both are granted.
    dm().addElfStoneNum(Number(kDebugGift));
    dm().addMaterial(improve::kWakeMaterial, kDebugGift);
    WMPopoutController::CreatePopoutMessage("Debug Add WakeupStone  <color=green>1000</color>!", kDebugOrder);
}

}  // namespace tw
