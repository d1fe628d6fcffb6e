/*
 * Trains a knight by turning other knights and coins into exp. Choosing a target copies its live
 * record into the panel's fields and the "before" stats, and changes to the fodder recalculate
 * price and gain. The start button runs its tests, passes through the team check and reaches
 * startTrain, which pays, grants exp, fires the fodder and saves before the animation plays. The
 * animation works from levels and exp noted during the payment. After a level gain it fills the
 * "after" stats and sets a flag that lets RefreshHeroData rebuild the panel.
 */
#include "knights/improve/eh_train_panel.h"

#include <algorithm>
#include <array>

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/improve/eh_improve_tab.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/improve/train_rules.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "services/analytics/af_helper.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

constexpr int kTableOrder = 902;
constexpr float kLevelFillSeconds = 0.15f;
constexpr float kSettleSeconds = 0.3f;
// The class quest counts presses of the train button up to this many while the class is at its first level.
constexpr int kPugilistPresses = 40;
constexpr int kPugilistFirstLevel = 1;
constexpr int kInBattle = 1;
// Text for the hint box, with star 1 first. The limit that training obeys comes from
// getMaxLvByRarity, so changing one does not change the other.
constexpr std::array kMaxLevelsShown{20, 30, 40, 50, 60};

std::string grey(const std::string& text) {
    return "<color=#C9C9C9>" + text + "</color>";
}

}  // namespace

TW_COMPONENT(EHTrainPanel) {
    TW_FIELD(emptyKnightPanel);
    TW_FIELD(trainKnightPanel);
    TW_FIELD(targetCard);
    TW_FIELD(levelText);
    TW_FIELD(expText);
    TW_FIELD(expForeImg);
    TW_FIELD(trainExpText);
    TW_FIELD(trainPriceText);
    TW_FIELD(trainBtnImg);
    TW_FIELD(afterproperties);
    TW_FIELD(hp1);
    TW_FIELD(mp1);
    TW_FIELD(atk1);
    TW_FIELD(mgDmg1);
    TW_FIELD(hp2);
    TW_FIELD(mp2);
    TW_FIELD(atk2);
    TW_FIELD(mgDmg2);
    TW_FIELD(FightingNum);
    TW_FIELD(originTrainHero);
    TW_FIELD(afterTrainHero);
    TW_FIELD(pageController);
    TW_FIELD(heroesSelectPanel);
    TW_FIELD(EVERY_LEVEL_UP_TIME);
    TW_OPERATION(initTrainPanel);
    TW_OPERATION(chooseKnightToTrainBtnTapped);
    TW_OPERATION(startTrainBtnTapped);
    TW_OPERATION(createMaxLvInfoPopout);
}

// Here itemLevel holds the knight's star, not its level, and must be set before the limit is asked
// for.
int EHTrainPanel::maxLevel() const {
    return dm().getMaxLvByRarity(itemLevel);
}

bool EHTrainPanel::checkIfKnightUpToMaxLv(const Number& exp) {
    return dm().getLevelByExp(exp) >= maxLevel();
}

void EHTrainPanel::initTrainPanel() {
    SetProTextToDefalut();
    SetAfterproperties(false);
    originTrainHero->initDataEmpty();
    afterTrainHero->initDataEmpty();
    traiKnightHashcode = 0;
    trainHeroHashcode = 0;
    heroDataNeedUpdate = false;
    // Empties the fodder without refreshing this panel, so the price and exp texts are reset by
    // the next call.
    pageController->ItemsInit();
    initTrainPriceAndExp();
    trainKnightPanel->setActive(false);
    emptyKnightPanel->setActive(true);
}

void EHTrainPanel::chooseKnightToTrainBtnTapped() {
    // Target and fodder are dropped before the picker opens, so leaving it without a choice shows
    // the empty panel.
    initTrainPanel();
    BXGameManager& game = BXGameManager::Instance();
    game.isSelectKnight = true;
    game.knightSelectType = KnightSelectType::Train;
    heroesSelectPanel->trainPanel = Ref<EHTrainPanel>(*this);
    heroesSelectPanel->object().scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    heroesSelectPanel->heroesInit();
}

void EHTrainPanel::chooseKnightToTrain(int heroHashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    trainKnightPanel->setActive(true);
    emptyKnightPanel->setActive(false);
    const DataKnightStats::ZNHeroData t = dm().GetHeroDataByID(hero->id(), hero->starNumUpgradeTimes());
    // Fills the "before" stats now, while the record still has its exp from before the training.
    readHeroData(heroHashcode, true);
    traiKnightHashcode = hero->hashCode();
    trainKnightStarNum = t.starNum;
    // Set ahead of the level text and the limit test below, both of which go through maxLevel().
    itemLevel = t.starNum;
    itemExp = Number(hero->n_exp());
    trainKnightLevel = dm().getLevelByExp(itemExp);
    targetCard->InitBattleHero(*hero);
    levelText->setText(T("LV.") + std::to_string(trainKnightLevel) + "/<color=#DC9B3FFF>" + std::to_string(maxLevel()) +
                       "</color>");
    refreshProgressBar(dm().getCurrentLvExp(itemExp), dm().getNextLvExp(itemExp));
    if (checkIfKnightUpToMaxLv(itemExp)) {
        // Equal figures draw a full bar. The call also writes "1/1" as the text, so the label for
        // the top level has to be set after it.
        refreshProgressBar(Number(1), Number(1));
        expText->setText(T("MAXLevel"));
    }
    // Kept for RefreshHeroData, which chooses this knight again after a reset.
    trainHeroHashcode = heroHashcode;
    refreshTrainNumAndExp();
}

void EHTrainPanel::addKnightToTrain(int hashcode) {
    pageController->addTrainKnight(hashcode);
    // The page does not report an added knight itself, so price and gain are recalculated here.
    refreshTrainNumAndExp();
}

void EHTrainPanel::RefreshHeroData() {
    if (!heroDataNeedUpdate) return;
    // Copied first because initTrainPanel sets trainHeroHashcode to 0.
    const int target = trainHeroHashcode;
    initTrainPanel();
    chooseKnightToTrain(target);
    heroDataNeedUpdate = false;
}

// Both blocks are read from the same live record, so the difference between them comes from
// timing: the origin block is filled when the knight is chosen, the other after training has
// raised its level. An unknown hash code leaves everything as it was.
void EHTrainPanel::readHeroData(int heroHashcode, bool isOrigin) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return;
    BXHero& block = isOrigin ? *originTrainHero : *afterTrainHero;
    growKnight(block, hero->id(), hero->starNumUpgradeTimes(), Number(hero->n_exp()), hero->wakeNum(),
               potionGainsOf(*hero));
    Number& power = isOrigin ? originPower : afterTrainPower;
    power = dm().getFightForceByHashcode(heroHashcode);
    // Shows the power read last, whichever block it belongs to.
    FightingNum->setText(power.ToString());
    setupPropChange();
}

void EHTrainPanel::setupPropChange() {
    improve::showStats(*originTrainHero, *hp1, *mp1, *atk1, *mgDmg1);
    improve::showStats(*afterTrainHero, *hp2, *mp2, *atk2, *mgDmg2);
}

void EHTrainPanel::refreshProgressBar(const Number& exp, const Number& nextLvExp) {
    expText->setText(exp.ToString() + "/" + nextLvExp.ToString());
    // The fill stays between 0 and 1 even when the exp passes the span; the text above shows the
    // figures unclamped.
    expForeImg->scale.x = std::clamp(Number::ModTwoNumber(exp, nextLvExp), 0.0f, 1.0f);
}

void EHTrainPanel::SetProTextToDefalut() {
    for (const Ref<Text>& text : {hp1, mp1, atk1, mgDmg1, hp2, mp2, atk2, mgDmg2}) text->setText("0");
}

void EHTrainPanel::SetAfterproperties(bool shown) {
    for (const Ref<Object>& part : afterproperties) part->setActive(shown);
}

// Changes the picture only. A press on the grey button still arrives, and startTrainBtnTapped
// answers with the reason.
void EHTrainPanel::setPriceIdle(bool idle) {
    trainBtnImg->setSprite(idle ? "Sprites/Kit/button-disabled" : "Sprites/Kit/button-green");
}

void EHTrainPanel::initTrainPriceAndExp() {
    refreshTrainNumAndExp();
    // The zeros are written after the refresh, so they hold whatever price it worked out from an
    // itemExp left by the previous knight.
    trainPrice = 0;
    trainPriceText->setText(grey("0"));
    setPriceIdle(true);
}

void EHTrainPanel::refreshTrainNumAndExp() {
    const int fodder = pageController->getAllTraiNum();
    // The price depends on the number of fodder knights and the target's present level, so it has
    // to be worked out again when either changes.
    trainPrice = train::trainPrice(fodder, dm().getLevelByExp(itemExp));
    if (trainPrice < 1) {
        trainPrice = 0;
        trainPriceText->setText(grey("0"));
        setPriceIdle(true);
    } else {
        trainPriceText->setText(std::to_string(trainPrice));
        setPriceIdle(false);
    }
    const Number gain = pageController->getAllTraiExp();
    trainExpText->setText(gain > Number::Zero ? "+" + gain.ToString() : "");
}

void EHTrainPanel::startTrainBtnTapped() {
    if (const Ref<CommitGuard> guard = object().inParents<CommitGuard>(); guard && guard->holding()) return;
    GDEPlayerData& player = *dm().playerData;
    // The count goes from 39 to 40 and then stops. It rises before the tests below, so presses
    // that they turn down are counted too.
    if (player.PugilistLv() == kPugilistFirstLevel && player.Pugilist2_3() + 1 <= kPugilistPresses)
        player.Pugilist2_3(player.Pugilist2_3() + 1);
    if (pageController->getAllTraiNum() == 0) return improve::toast(T("SelectHelpTrainKnight"));
    if (dm().GetCoin() < Number(trainPrice)) return improve::toast(T("CoinsNotEnough"));
    if (traiKnightHashcode == 0) return improve::toast(T("SelectTrainKnight"));
    if (checkIfKnightUpToMaxLv(itemExp)) return improve::toast(T("MAXLevel"));
    const Ref<EHTrainPanel> self(*this);
    // The callback tests its reference before using the panel, and startTrain repeats the fodder,
    // target and coin tests in case they changed in between.
    improve::startAfterTeamCheck(pageController, [self] {
        if (self) self->startTrain();
    });
}

void EHTrainPanel::startTrain() {
    if (pageController->getAllTraiNum() == 0 || traiKnightHashcode == 0) return;
    if (dm().GetCoin() < Number(trainPrice)) return improve::toast(T("CoinsNotEnough"));
    Number expAdd;
    int lastLv = 0;
    int newLv = 0;
    // The order matters. Price and exp are used before consumeAllKnights, whose refresh
    // recalculates the price for an empty list, and both levels are worked out while itemExp still
    // holds the old value.
    const auto payAndGrant = [&] {
        dm().SubCoin(trainPrice);
        expAdd = pageController->getAllTraiExp();
        lastLv = dm().getLevelByExp(itemExp);
        newLv = dm().getLevelByExp(itemExp + expAdd);
        dm().addKnightExp(traiKnightHashcode, expAdd);
        // Taken back from the record, so the panel goes by the exp that was stored and not by its
        // own sum.
        if (const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(traiKnightHashcode))
            itemExp = Number(hero->n_exp());
        AFHelper::trackEvent("TrainKnights", std::to_string(pageController->getAllTraiNum()));
        pageController->consumeAllKnights();
        dm().addTrainKnightNum();
        // Comes last, so one save covers the coins, the exp, the fired knights and the training
        // count.
        GDEDataManager::Save();
    };
    const Ref<CommitGuard> guard = object().inParents<CommitGuard>();
    // Without a guard above the panel, the payment is made directly and the animation runs on the
    // panel itself.
    if (!guard) {
        payAndGrant();
        run(IEAddExpAnim(expAdd, lastLv, newLv));
        return;
    }
    // The show is made after the commit so that it sees what was paid and gained.
    if (guard->holding()) return;
    payAndGrant();
    Sequence show = IEAddExpAnim(expAdd, lastLv, newLv);
    // The payment is already done, so the guard gets an empty action and just the animation to
    // play.
    guard->commit([] {}, std::move(show));
}

// Expects the levels from before and after the payment, with itemExp already updated: the loop
// plays the levels gained, and the last fill shows the exp left within the new level.
Sequence EHTrainPanel::IEAddExpAnim(Number expAdd, int lastLv, int newLv) {
    const int top = maxLevel();
    if (lastLv < newLv) {
        // The exp may reach past the star's limit, so the levels shown stop at the top.
        newLv = std::min(newLv, top);
        expText->object().setActive(false);
        // One fill and one emptying for a level gained. From 3 to 5 the loop runs twice, labels
        // the knight 4 and then 5, and takes 0.6 seconds.
        for (int i = lastLv; i < newLv; ++i) {
            tween::scaleX(expForeImg, 1, kLevelFillSeconds);
            co_await waitSeconds(kLevelFillSeconds);
            tween::scaleX(expForeImg, 0, kLevelFillSeconds);
            co_await waitSeconds(kLevelFillSeconds);
            levelText->setText(T("LV.") + std::to_string(i + 1) + "/" + std::to_string(top));
        }
        const Number current = dm().getCurrentLvExp(itemExp);
        const Number span = dm().getNextLvExp(itemExp);
        tween::scaleX(expForeImg, std::clamp(Number::ModTwoNumber(current, span), 0.0f, 1.0f), EVERY_LEVEL_UP_TIME);
        co_await waitSeconds(EVERY_LEVEL_UP_TIME);
        expText->object().setActive(true);
        expText->setText(current.ToString() + "/" + span.ToString());
        co_await waitSeconds(kSettleSeconds);
        // At the limit the figures just shown are replaced by a full bar and the label for the top
        // level, in that order because refreshProgressBar writes the text too.
        if (newLv >= top) {
            improve::toast(T("MAXLevel"));
            refreshProgressBar(Number(1), Number(1));
            expText->setText(T("MAXLevel"));
        }
        readHeroData(traiKnightHashcode, false);
        // The record is looked up again after the waits, and the card stays as it was if the
        // knight has gone.
        if (const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(traiKnightHashcode))
            targetCard->InitBattleHero(*hero);
        // Lets the next RefreshHeroData rebuild the panel, so that the "before" stats catch up
        // with the new level.
        heroDataNeedUpdate = true;
        SetAfterproperties(true);
    } else {
        // No level was gained, so the bar moves once to its new place. The "after" stats stay
        // hidden and no rebuild is requested.
        const Number current = dm().getCurrentLvExp(itemExp);
        const Number span = dm().getNextLvExp(itemExp);
        tween::scaleX(expForeImg, std::clamp(Number::ModTwoNumber(current, span), 0.0f, 1.0f), EVERY_LEVEL_UP_TIME);
        expText->setText(current.ToString() + "/" + span.ToString());
        co_await waitSeconds(EVERY_LEVEL_UP_TIME);
        co_await waitSeconds(kSettleSeconds);
        improve::toast(T("EXP") + "+" + expAdd.ToString());
    }
    // The opening tutorial's training step ends with the first training; later ones tell nothing.
    if (const Ref<EHTutsController> tutorial = EHTutsController::Instance()) tutorial->showDiaTrain3();
}

void EHTrainPanel::createMaxLvInfoPopout() {
    std::string message;
    for (int star = 1; star <= static_cast<int>(kMaxLevelsShown.size()); ++star) {
        // Stars count from 1 and the array from 0: star 3 reads index 2 and prints 40.
        message +=
            T("KNIGHT_MAXLV_HINT", star, "<color=#e59223> " + std::to_string(kMaxLevelsShown[star - 1]) + "</color>") +
            "\n";
    }
    message += "\n" + grey(T("HigherStarHINT"));
    WMPopoutController::CreatePopoutAlert(T("Tip"), message, kTableOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
                                          {});
}

}  // namespace tw
