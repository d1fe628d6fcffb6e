/*
 * Draws the kingdom's profile and moves the kingdom level to match the player's best level, up or
 * down. goals::kingdomLevelStep decides the step for the button, the tap and the change itself, so
 * the three agree. A tap hands CommitGuard a callback that applies the step to the records,
 * redraws the profile and raises the notice, together with a sequence that waits and, for the
 * automatic step, closes the profile. Stored kingdom levels count from 0, shown ones from 1.
 */
#include "goals/eh_share_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/flow/kingdom_name.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "goals/goal_rules.h"
#include "knights/roster/bx_single_item.h"
#include "platform/random.h"
#include "state/records/knights.h"
#include "state/records/player.h"
#include "town/home/bx_home_scene.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

// Times both the level-up notice and the wait after a step taken by hand.
constexpr float kLevelUpSeconds = 2;
constexpr float kAutoCloseSeconds = 1;
constexpr int kLevelsPerKingdomLevel = 20;
constexpr int kMinPotions = 1;
constexpr int kMaxPotions = 3;
constexpr int kToastOrder = 910;
constexpr int kLevelUpSound = 6;

}  // namespace

TW_COMPONENT(EHSharePanel) {
    TW_FIELD(kingdomNameText);
    TW_FIELD(kingdomLvText);
    TW_FIELD(kingdomTitleText);
    TW_FIELD(progressText);
    TW_FIELD(progressFore);
    TW_FIELD(lordImg);
    TW_FIELD(lordSps);
    TW_FIELD(upgradeBtn);
    TW_FIELD(levelUpPanel);
    TW_FIELD(levelUpText);
    TW_FIELD(seats);
    TW_OPERATION(open);
    TW_OPERATION(initSharePanel);
    TW_OPERATION(upgradeKindomLvBtnTapped);
    TW_OPERATION(upgradeBtnTapped);
    TW_OPERATION(showHeroesToShare);
    TW_OPERATION(closeBtnTapped);
}

// The visit is marked only when a tutorial controller exists, so a first visit without one does
// not use up the lesson.
void EHSharePanel::open() {
    show();
    const Ref<EHTutsController> tutorial = EHTutsController::Instance();
    if (tutorial && EHTutsController::markFirstVisit(EHTutsController::kShareVisit)) tutorial->showTutShare();
}

void EHSharePanel::show() {
    object().setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(Ref<Object>(object()));
    initSharePanel();
}

void EHSharePanel::initSharePanel() {
    GDEPlayerData& player = *dm().playerData;
    const int shown = player.kingdomLv() + 1;
    const int best = dm().GetNewBestLevel();
    kingdomNameText->setText(shownKingdomName(player.kingdomName()));
    kingdomLvText->setText(T("LV.") + std::to_string(shown));
    kingdomTitleText->setText(BXHomeScene::getKindomTitleByLv(shown, true));
    // The best level that the next kingdom level needs: stored level 2, shown as 3, asks for 20 *
    // 3 = 60.
    const int next = kLevelsPerKingdomLevel * (player.kingdomLv() + 1);
    progressText->setText(T("Share_Progress", best, next));
    // The best level can lie outside the current kingdom level's range until the step is applied,
    // so the bar is held between empty and full.
    progressFore->scale = {std::clamp(BXHomeScene::kingdomProgress(player.kingdomLv(), best), 0.0f, 1.0f), 1};
    if (lordSps.size() >= 2) lordImg->setSprite(lordSps[player.sex() == 1 ? 0 : 1]);
    // Any step shows the button, a fall as well as a rise.
    upgradeBtn->setActive(goals::kingdomLevelStep(best, player.kingdomLv()) != 0);
    showHeroesToShare();
}

// A seat is empty when it lies beyond the team's end, when its hashcode is 0, or when no owned
// hero has that hashcode.
void EHSharePanel::showHeroesToShare() {
    const SavedList<int>& team = dm().GetHeroTeam();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const int hashcode = i < team.size() ? team[i] : 0;
        const RecordRef<GDEHeroData> hero = hashcode != 0 ? dm().GetHeroOwnedByHashcode(hashcode) : nullptr;
        const Ref<Object> card = seats[i]->find("Card");
        const Ref<Object> empty = seats[i]->find("Empty");
        if (card) card->setActive(bool(hero));
        if (empty) empty->setActive(!hero);
        if (hero && card) card->get<BXSingleItem>()->InitKnight(*hero);
    }
}

// Works on the records alone and touches no widget. The new level is stored before anything is
// paid, so a second call with the same best level finds no step and pays nothing.
int EHSharePanel::applyKingdomLevel() {
    GDEPlayerData& player = *dm().playerData;
    const int step = goals::kingdomLevelStep(dm().GetNewBestLevel(), player.kingdomLv());
    if (step == 0) return 0;
    // Kept from before the write, because the potion loop below needs the old level.
    const int from = player.kingdomLv();
    player.kingdomLv(from + step);
    if (step > 0) {
        dm().ChangeGem(goals::kGemsPerKingdomLevel * step);
        // Each level draws its potions, and they go into the stack at once: a save that is many levels ahead would
        // otherwise look the stack up and store the list once for each level.
        std::int64_t potions = 0;
        for (int level = from + 1; level <= from + step; ++level) {
            // The loop counts stored levels, the threshold is a shown one, hence the + 1. With a
            // threshold of 10, rising from stored 7 to 10 passes 8, 9 and 10, shown as 9, 10 and
            // 11: the first draws nothing, the other two draw potions.
            if (level + 1 < goals::kPotionFromShownLevel) continue;
            potions += randomRange(kMinPotions, kMaxPotions + 1);
        }
        // The sum is kept in 64 bits and capped to what an int holds. When no level passed the
        // threshold, the stack is not touched.
        if (potions > 0) {
            dm().addPotion(goals::kKingdomPotionId, false,
                           static_cast<int>(std::min<std::int64_t>(potions, std::numeric_limits<int>::max())));
        }
    } else {
        // A fall takes back the gems of each level lost, but never more gems than the player has.
        dm().ChangeGem(-std::min(goals::kGemsPerKingdomLevel * -step, std::max(dm().GetGem(), 0)));
    }
    return step;
}

void EHSharePanel::upgradeKindomLvBtnTapped(bool isAuto) {
    if (goals::kingdomLevelStep(dm().GetNewBestLevel(), dm().playerData->kingdomLv()) == 0) {
        WMPopoutController::CreatePopoutMessage(T("C7ShareText14"), kToastOrder);
        return;
    }
    Sequence shown = IELevelUpShown(isAuto);
    // applyKingdomLevel works the step out again, so nothing is shown if none is left by then. The
    // redraw and the notice read the stored level and must follow it.
    const auto payAndGrant = [this] {
        if (applyKingdomLevel() == 0) return;
        initSharePanel();
        showLevelUp();
    };
    CommitGuard::commitOn(object(), payAndGrant, std::move(shown));
}

// Raising the notice again within its two seconds first kills the running tween, which would
// otherwise hide the new notice too early.
void EHSharePanel::showLevelUp() {
    WMSoundManager::Play(kLevelUpSound);
    levelUpText->setText(T("Share_LevelUp", dm().playerData->kingdomLv() + 1));
    levelUpPanel->setActive(true);
    // A tween of its own, so the notice keeps its time when the profile closes under it.
    tween::kill(levelUpPanel);
    // The callback holds the notice itself and not the panel, so it can still hide it after the
    // profile has gone.
    const Ref<Object> notice = levelUpPanel;
    // The tweened value is ignored; the tween serves only as a timer.
    tween::value(notice, 0, 1, kLevelUpSeconds, [](float) {}).onComplete([notice] {
        if (notice) notice->setActive(false);
    });
}

// The automatic step closes the profile after one second, while the notice stays for its full two.
// After a step by hand the profile stays open.
Sequence EHSharePanel::IELevelUpShown(bool isAuto) {
    co_await waitSeconds(isAuto ? kAutoCloseSeconds : kLevelUpSeconds);
    if (isAuto) closeBtnTapped();
}

void EHSharePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOut(Ref<Object>(object()));
}

void EHSharePanel::onDisable() {
    // Its closing has told the home to redraw; a kingdom level it raised may also open a feature's lock.
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance(); home && home->isActiveAndEnabled())
        home->refreshAllLockState();
}

}  // namespace tw
