/*
 * Lets the player pick a knight and the knights to use up, then trades those and coins for one
 * more star. Choosing a knight fills the texts and the price, and each added knight refreshes the
 * price text and the start button. Starting has two stages: the tap answers problems with toasts,
 * and startTrain checks again against the record before the commit makes the change.
 * trainKnightStarNum keeps the star from before the commit until the knight is loaded again, and
 * the result panel relies on that.
 */
#include "knights/improve/eh_promote.h"

#include <vector>

#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "knights/improve/eh_promote_result.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/improve/improve_rules.h"
#include "services/analytics/af_helper.h"
#include "state/records/knights.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr float kPromoteAnimSeconds = 1.5f;
constexpr int kHelpOrder = 902;
constexpr char kHelpStyle[] = "Windows/PopoutForgeUnlockConfirmCon";
constexpr int kSecondSlotBelow = 16;
constexpr int kThirdSlotBelow = 6;

std::string grey(const std::string& text) {
    return "<color=#C9C9C9>" + text + "</color>";
}

}  // namespace

TW_COMPONENT(EHPromote, EHImproveTab) {
    TW_FIELD(pageController);
    TW_FIELD(trainPriceText);
    TW_FIELD(maxLvNum1);
    TW_FIELD(maxLvNum2);
    TW_FIELD(pos2);
    TW_FIELD(pos3);
    TW_OPERATION(initPromote);
    TW_OPERATION(chooseKnightToTrainBtnTapped);
    TW_OPERATION(startTrainBtnTapped);
    TW_OPERATION(createMaxLvInfoPopout);
}

int EHPromote::reqPromoteKnightsNum() const {
    return improve::promoteFodderCount(trainKnightStarNum);
}

void EHPromote::showSlots() {
    // Star 5 shows both slots, 6 to 15 just pos2, and 16 or more neither. Before a first choice
    // the star is 0, so both show.
    pos2->setActive(trainKnightStarNum < kSecondSlotBelow);
    pos3->setActive(trainKnightStarNum < kThirdSlotBelow);
}

void EHPromote::initPromote() {
    emptyTab();
    initTrainPriceAndExp();
    pageController->PromoteItemsInit();
    showSlots();
}

void EHPromote::chooseKnightToTrainBtnTapped() {
    if (holding()) return;
    initPromote();
    openPicker(KnightSelectType::Promote);
}

void EHPromote::chooseKnightToTrain(int heroHashcode) {
    const GDEHeroData* hero = showKnight(heroHashcode);
    if (!hero) return;
    // Fodder chosen for another knight, or another star, would not fit this one.
    if (trainKnightStarNum != itemLevel) pageController->knightHashcodeArr.clear();
    readHeroData(*hero, true, 0, 0);
    readHeroData(*hero, false, 1, 0);
    trainKnightStarNum = itemLevel;
    trainKnightLevel = dm().getLevelByExp(Number(hero->n_exp()));
    knightStarUpPanel->setActive(true);
    hintText->setActive(false);
    setupPropChange();
    maxLvNum1->setText(std::to_string(dm().getMaxLvByRarity(trainKnightStarNum)));
    maxLvNum2->setText(std::to_string(dm().getMaxLvByRarity(trainKnightStarNum + 1)));
    pageController->PromoteItemsInit(pageController->knightHashcodeArr);
    showSlots();
    refreshTrainNumAndExp();
}

void EHPromote::addKnightToTrain(int hashcode) {
    pageController->addTrainKnight(hashcode);
    refreshTrainNumAndExp();
}

void EHPromote::initTrainPriceAndExp() {
    refreshTrainNumAndExp();
    // Overrides whatever the refresh worked out, so an emptied tab starts at price 0 with an idle
    // button.
    trainPrice = Number::Zero;
    trainPriceText->setText(grey("0"));
    setStartIdle(true);
}

void EHPromote::refreshTrainNumAndExp() {
    // With no knight chosen the price is zero, which leaves the button idle. Otherwise the button
    // depends on the number of chosen knights alone; a lack of coins is reported on the tap.
    trainPrice = traiKnightHashcode == 0 ? Number::Zero : improve::promotePrice(trainKnightStarNum);
    if (trainPrice == Number::Zero) {
        trainPriceText->setText(grey("0"));
        setStartIdle(true);
        return;
    }
    const bool enough = pageController->getAllTraiNum() >= reqPromoteKnightsNum();
    trainPriceText->setText(enough ? trainPrice.ToString() : grey(trainPrice.ToString()));
    setStartIdle(!enough);
}

void EHPromote::startTrainBtnTapped() {
    if (holding()) return;
    if (pageController->getAllTraiNum() < reqPromoteKnightsNum()) return improve::toast(T("C7Knight16"));
    if (dm().GetCoin() < trainPrice) return improve::toast(T("CoinsNotEnough"));
    if (traiKnightHashcode == 0 || !dm().GetHeroOwnedByHashcode(traiKnightHashcode))
        return improve::toast(T("SelectTrainKnight"));
    if (trainKnightLevel < dm().getMaxLvByRarity(itemLevel)) return improve::toast(T("C7Knight17"));
    // The callback may run after the tab has changed, so it holds its own reference and startTrain
    // repeats the main checks.
    const Ref<EHPromote> self(*this);
    improve::startAfterTeamCheck(pageController, [self] {
        if (self) self->startTrain();
    });
}

void EHPromote::startTrain() {
    if (holding()) return;
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(traiKnightHashcode);
    if (!hero || pageController->getAllTraiNum() < reqPromoteKnightsNum()) return;
    // The star and the price are read again from the record: a second confirmation cannot promote at an old price.
    const int star = hero->lv() + hero->starNumUpgradeTimes();
    if (star != trainKnightStarNum) return;
    const Number price = improve::promotePrice(star);
    if (dm().GetCoin() < price) return improve::toast(T("CoinsNotEnough"));
    const int hashCode = traiKnightHashcode;
    commit(
        [this, hashCode, price, star] {
            const RecordRef<GDEHeroData> owned = dm().GetHeroOwnedByHashcode(hashCode);
            dm().SubCoin(price);
            AFHelper::trackEvent("StarUp", std::to_string(star + owned->starNumUpgradeTimes()));
            owned->starNumUpgradeTimes(owned->starNumUpgradeTimes() + 1);
            pageController->consumeAllKnights();
            // Read after the star has risen, since the result panel shows it as the after value.
            afterTrainPower = dm().getFightForceByHashcode(hashCode);
        },
        kPromoteAnimSeconds);
}

void EHPromote::showResult() {
    promoteResult->open();
    // initPromotePanel returns at once without a source, so the source is set first.
    promoteResult->currPromoteItem = Ref<EHPromote>(*this);
    promoteResult->initPromotePanel();
}

void EHPromote::refreshAfterCommit() {
    // Choosing the same knight again reloads it at its new star and moves trainKnightStarNum up.
    chooseKnightToTrain(traiKnightHashcode);
}

void EHPromote::createMaxLvInfoPopout() {
    WMPopoutController::CreateForgeUnlockPopoutAlert("", T("C7Knight18"), kHelpOrder, true,
                                                     PopoutWindowAlertType::ConfrimOrCancel, {}, kHelpStyle);
}

}  // namespace tw
