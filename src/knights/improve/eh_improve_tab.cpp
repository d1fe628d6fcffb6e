/*
 * Holds the common course of the improvement tabs, which fill in showResult and
 * refreshAfterCommit. showKnight puts a chosen knight on the tab, readHeroData grows one stat
 * block for now and one for after, and setupPropChange writes both out. commit then pays, saves
 * and starts IEStartTrain, which only displays. While the hub's CommitGuard holds, no second
 * commit gets through.
 */
#include "knights/improve/eh_improve_tab.h"

#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "data/stat_holders.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "knights/hire/eh_hero_info.h"
#include "knights/improve/eh_promote_result.h"
#include "knights/improve/eh_train_page_controller.h"
#include "knights/roster/bx_heroes_select.h"
#include "knights/roster/bx_single_item.h"
#include "state/record_store.h"
#include "state/records/knights.h"
#include "state/records/settings.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;

}  // namespace

void improve::toast(const std::string& text) {
    WMPopoutController::CreatePopoutMessage(text, kToastOrder);
}

void improve::showStats(const BXHero& hero, Text& hp, Text& mp, Text& atk, Text& mgDmg) {
    hp.setText(hero.HP.ToString());
    mp.setText(hero.MP.ToString());
    atk.setText(hero.STR.ToString());
    mgDmg.setText(hero.MGDamage.ToString());
}

// The alert answers later, so its callback keeps copies of the page ref, the fodder list and
// `start`. It tests the page again, as that may be gone by then, and the list comparison also
// fails if only the order changed. Declining runs nothing.
void improve::startAfterTeamCheck(const Ref<EHTrainPageController>& page, const std::function<void()>& start) {
    if (!page->checkConsumedKnightsInBattle()) {
        start();
        return;
    }
    const std::vector<int> fodder = page->knightHashcodeArr;
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("KnightsInBattle"), kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        // The answer holds for the fodder that was asked about, not for a list changed meanwhile.
        [page, fodder, start](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer == PopoutWindowAlertActionType::OnConfirm && page && page->knightHashcodeArr == fodder) start();
        },
        "con");
}

TW_COMPONENT(EHImproveTab) {
    TW_FIELD(emptyKnightPanel);
    TW_FIELD(trainKnightPanel);
    TW_FIELD(targetCard);
    TW_FIELD(levelText);
    TW_OPTIONAL(nameText);
    TW_FIELD(hintText);
    TW_FIELD(knightStarUpPanel);
    TW_FIELD(blockImg);
    TW_FIELD(awakeAnim);
    TW_FIELD(startBtnImg);
    TW_FIELD(hp1);
    TW_FIELD(mp1);
    TW_FIELD(atk1);
    TW_FIELD(mgDmg1);
    TW_FIELD(hp2);
    TW_FIELD(mp2);
    TW_FIELD(atk2);
    TW_FIELD(mgDmg2);
    TW_FIELD(power);
    TW_FIELD(originTrainHero);
    TW_FIELD(afterTrainHero);
    TW_FIELD(heroesSelectPanel);
    TW_FIELD(promoteResult);
    TW_OPTIONAL(debugBtns);
}

Ref<CommitGuard> EHImproveTab::guard() const {
    return object().inParents<CommitGuard>();
}

// A tab without a guard above it never counts as holding.
bool EHImproveTab::holding() const {
    const Ref<CommitGuard> g = guard();
    return g && g->holding();
}

// With no record for the hash code the tab stays as it was and the answer is null, so callers must
// test it.
GDEHeroData* EHImproveTab::showKnight(int heroHashcode) {
    const RecordRef<GDEHeroData> hero = dm().GetHeroOwnedByHashcode(heroHashcode);
    if (!hero) return nullptr;
    trainKnightPanel->setActive(true);
    emptyKnightPanel->setActive(false);
    traiKnightHashcode = hero->hashCode();
    // The star includes the knight's star-ups and must be set before the level text, which takes
    // the top level from it.
    itemLevel = dm().GetHeroDataByID(hero->id(), hero->starNumUpgradeTimes()).starNum;
    targetCard->InitBattleHero(*hero);
    const int level = dm().getLevelByExp(Number(hero->n_exp()));
    levelText->setText(T("LV.") + std::to_string(level) + "/<color=#DC9B3FFF>" +
                       std::to_string(dm().getMaxLvByRarity(itemLevel)) + "</color>");
    if (nameText) nameText->setText(T(dm().GetHeroDataByID(hero->id(), hero->starNumUpgradeTimes()).name));
    return hero.get();
}

void EHImproveTab::readHeroData(const GDEHeroData& hero, bool isOrigin, int moreStarUps, int moreWakes) {
    BXHero& block = isOrigin ? *originTrainHero : *afterTrainHero;
    // The record itself is not changed. Both blocks use the same exp and potion gains, so before
    // and after differ only by the extra steps: with 2 star-ups and moreStarUps 1, the after block
    // grows with 3.
    growKnight(block, hero.id(), hero.starNumUpgradeTimes() + moreStarUps, Number(hero.n_exp()),
               hero.wakeNum() + moreWakes, potionGainsOf(hero));
    if (isOrigin) {
        // Only the origin call updates the power, and it takes it from the stored knight rather
        // than from the block.
        originPower = dm().getFightForceByHashcode(hero.hashCode());
        power->setText(originPower.ToString());
    }
}

// Both stat blocks have to be filled by readHeroData first, or the texts show an earlier knight.
void EHImproveTab::setupPropChange() {
    improve::showStats(*originTrainHero, *hp1, *mp1, *atk1, *mgDmg1);
    improve::showStats(*afterTrainHero, *hp2, *mp2, *atk2, *mgDmg2);
}

// Changes only the picture; it does not stop taps, so the start handler needs its own checks.
void EHImproveTab::setStartIdle(bool idle) {
    startBtnImg->setSprite(idle ? "Sprites/Kit/button-disabled" : "Sprites/Kit/button-green");
}

void EHImproveTab::emptyTab() {
    blockImg->setActive(false);
    // Zero means that no knight is chosen. itemLevel, originPower and the stat blocks keep their
    // old values, so this hash code is what tells an empty tab apart.
    traiKnightHashcode = 0;
    trainKnightPanel->setActive(false);
    knightStarUpPanel->setActive(false);
    emptyKnightPanel->setActive(true);
    hintText->setActive(true);
    setStartIdle(true);
    if (debugBtns) debugBtns->setActive(dm().settingData->IsDebug());
}

void EHImproveTab::openPicker(KnightSelectType mode) {
    BXGameManager& game = BXGameManager::Instance();
    game.isSelectKnight = true;
    game.knightSelectType = mode;
    // The picker gets this tab and the mode before heroesInit sets it up, so both belong ahead of
    // that call.
    heroesSelectPanel->improveTab = Ref<EHImproveTab>(*this);
    heroesSelectPanel->object().scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeIn(heroesSelectPanel->object());
    heroesSelectPanel->heroesInit();
}

bool EHImproveTab::commit(const std::function<void()>& payAndGrant, float animSeconds) {
    const Ref<CommitGuard> g = guard();
    // Refused before payAndGrant runs, so a second tap during the show costs nothing. True means
    // that payAndGrant was run, not that the price could be met; the caller checks that
    // beforehand.
    if (g && g->holding()) return false;
    payAndGrant();
    // Saved at once: a quit during the show keeps both the price and what it bought.
    GDEDataManager::Save();
    Sequence show = IEStartTrain(animSeconds);
    if (g) {
        // The guard gets an empty action because the payment has already been made and saved
        // above; passing payAndGrant here would charge twice. Without a guard the show runs
        // unheld.
        g->commit([] {}, std::move(show));
    } else {
        run(std::move(show));
    }
    return true;
}

// Pays and grants nothing, as the save came before it. An animation of 2 seconds makes the whole
// show 2 + 0.3 + 3.5 = 5.8 seconds.
Sequence EHImproveTab::IEStartTrain(float animSeconds) {
    awakeAnim->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(awakeAnim);
    co_await waitSeconds(animSeconds);
    UIEffectManager::Instance().hideAnimFadeOut(awakeAnim);
    // Lets the fade-out finish before the result panel opens.
    co_await waitSeconds(kAnimOutSeconds);
    blockImg->setActive(true);
    showResult();
    co_await waitSeconds(kResultSeconds);
    blockImg->setActive(false);
    refreshAfterCommit();
}

}  // namespace tw
