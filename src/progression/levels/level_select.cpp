/*
 * Runs the level select panel, from opening it to loading the battle scene for a chosen block.
 * Opening picks a default page from the best level and the unlocked chapter, lowers it to the
 * dimension if needed, fills the blocks from top to bottom and scrolls after a short wait. A block
 * gets its start level and lock from the panel before it draws itself, and tapping it prepares the
 * run before the scene loads. The asked-for page is kept apart from the shown one, so that a
 * redraw can repeat the hint about a refused page.
 */
#include "progression/levels/level_select.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/red_dots.h"
#include "knights/roster/bx_hero_select.h"
#include "progression/levels/chapter_select.h"
#include "progression/levels/level_rules.h"
#include "town/home/bx_home_scene.h"
#include "town/rides/eh_single_ride.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {
constexpr float kOpeningScrollDelay = 0.1f;
constexpr float kPageScrollDelay = 0.01f;
constexpr char kBattleScene[] = "GameScene";

}  // namespace

TW_COMPONENT(EHSingleLevelItem) {
    TW_FIELD(levelText);
    TW_FIELD(startLv);
    TW_OPTIONAL(lockImg);
    TW_FIELD(selectedGo);
    TW_FIELD(isLevelLocked);
    TW_FIELD(bgImage);
    TW_FIELD(bgSprites);
    TW_OPERATION(initSingleLevelItem);
    TW_OPERATION(levelBtnTapped);
    TW_OPERATION(creatRandomEnemyByLevel);
}

// Draws from startLv and isLevelLocked, so both must be set first, as initLevelSelectByIndex does.
void EHSingleLevelItem::initSingleLevelItem() {
    levelText->setText(levels::rangeLabel(startLv, startLv + levels::kItemLevels - 1));
    levelText->color = isLevelLocked ? Color::rgb(0xffffff) : Color::rgb(0x5c3526);
    bgImage->setSprite(bgSprites[isLevelLocked ? 1 : 0]);
    if (lockImg) lockImg->setActive(isLevelLocked);
    const int maxPass = dm().GetMaxPassLevel();
    // A best level of 137 selects the block that starts at 131. On a page that does not contain
    // the best level no block matches.
    selectedGo->setActive(!isLevelLocked && startLv <= maxPass && maxPass <= startLv + levels::kItemLevels - 1);
}

// The refusals come first, so a locked block or an empty team leaves the game manager and the
// loader untouched.
void EHSingleLevelItem::levelBtnTapped() {
    if (isLevelLocked) {
        WMPopoutController::CreatePopoutMessage(T("PassLevelFirst"));
        return;
    }
    if (dm().checkIFHeroTeamEmpty()) {
        WMPopoutController::CreatePopoutMessage(T("Select1Knight"));
        return;
    }
    // A second tap while the loader covers the screen is dropped by the loader itself.
    if (WMLoadingSceneController::isTransitingScene) return;
    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(GameType::Normal, startLv, dm().GetCoin());
    // Stored before the battle loads, so it keeps the best level as it stood when the run began.
    game.lastMaxPassLevel = dm().GetMaxPassLevel();
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene(kBattleScene);
}

TW_COMPONENT(RandomBoss) {
    TW_FIELD(sps);
    TW_OPERATION(randomBoss);
}

void RandomBoss::randomBoss() {
    if (sps.empty()) return;
    // The result indexes sps directly, so the upper bound has to stay exclusive; an empty list has
    // no valid index and was turned away above.
    const int pick = BXDataManager::Rand(0, static_cast<int>(sps.size()), dm().getUnlockedChapter(), 0);
    if (const Ref<Image> image = object().get<Image>()) image->setSprite(sps[static_cast<std::size_t>(pick)]);
}

TW_COMPONENT(BXLevelSelect) {
    TW_OPTIONAL(heroSelect);
    TW_FIELD(content);
    TW_FIELD(levelItems);
    TW_FIELD(scrollbar);
    TW_FIELD(levelNum);
    TW_FIELD(hintText);
    TW_OPTIONAL(chapterSelect);
    TW_FIELD(currChapterText);
    TW_FIELD(chapterTitleText);
    TW_FIELD(chapterTitleNameText);
    TW_OPTIONAL(rideBtn);
    TW_OPTIONAL(ridePanel);
    TW_OPTIONAL(hintTrans);
    TW_FIELD(currentMaxLvtext);
    TW_FIELD(bossLvText);
    TW_FIELD(bestLevelMarker);
    TW_OPTIONAL(HirePanel);
    TW_OPTIONAL(reddotController);
    TW_OPERATION(openLevelSelect);
    TW_OPERATION(initLevelSelect);
    TW_OPERATION(initLevelSelectByIndex);
    TW_OPERATION(levelBtnTapped);
    TW_OPERATION(resetScollViewPosition);
    TW_OPERATION(currentStart);
    TW_OPERATION(closeBtnTapped);
    TW_OPERATION(chapterSelectBtnTapped);
    TW_OPERATION(rideBtnTapped);
    TW_OPERATION(HireBtnTapped);
}

// The page is filled before the scroll is requested, because the scroll value depends on the
// currentIndex that filling sets.
void BXLevelSelect::openLevelSelect() {
    UIEffectManager::Instance().showAnimFadeInByScale(object());
    initLevelSelect();
    if (reddotController) reddotController->CheckRedDot();
    resetScollViewPosition(kOpeningScrollDelay);
}

void BXLevelSelect::initLevelSelect() {
    currentMaxLv = dm().GetMaxPassLevel();
    const int unlocked = dm().getUnlockedChapter();
    // The page is limited twice. With a best level of 730 and chapter 0 unlocked, min(7, 4) asks
    // for page 4; in dimension 2 initLevelSelectByIndex then shows page 2 and names page 4 in the
    // hint.
    const int index = levels::defaultPage(currentMaxLv, unlocked);
    // The chapter panel keeps the asked-for page even when a lower one is shown.
    if (chapterSelect) chapterSelect->currChapterIndex = index;
    initLevelSelectByIndex(index);
    if (heroSelect) heroSelect->HeroPanelInit();
    if (rideBtn) rideBtn->setActive(unlocked > 0);
    if (hintTrans) hintTrans->setActive(unlocked > 0);
    currentMaxLvtext->setText(std::to_string(currentMaxLv));
    // The next multiple of a hundred above the best level: 137 gives 137 - 37 + 100 = 200, and
    // exactly 200 gives 300.
    bossLvText->setText(std::to_string(currentMaxLv - currentMaxLv % levels::kPageLevels + levels::kPageLevels));
    // After the first rebirth the chapters are worth a lesson, once.
    if (dm().GetDimension() > 0) {
        // The tutorial is tested before the visit is marked, so an opening without a tutorial
        // controller does not use up the first visit.
        if (const Ref<EHTutsController> tutorial = EHTutsController::Instance();
            tutorial && EHTutsController::markFirstVisit(EHTutsController::kChapterSelectVisit))
            tutorial->showTutSelectChapter();
    }
}

// Redraws with the asked-for page rather than currentIndex; otherwise the refused page's hint
// would be lost on a language change. A hidden panel is skipped, since opening it fills the texts
// again.
void BXLevelSelect::onLoaded() {
    onLanguageChange(*this, [this] {
        if (object().activeInHierarchy()) initLevelSelectByIndex(_askedIndex);
    });
}

void BXLevelSelect::initLevelSelectByIndex(int index) {
    _askedIndex = index;
    const int dimension = dm().GetDimension();
    const int shown = levels::shownPage(index, dimension);
    currentIndex = shown;
    currChapterText->setText(levels::pageLabel(shown));
    chapterTitleNameText->setText(levels::chapterName(shown / levels::kChapterPages));
    chapterTitleText->setText(T("NewChapterNum", shown / levels::kChapterPages + 1));
    // A refused page names itself in the hint over its fallback.
    hintText->setText(shown == index ? "" : T("RebornHintText", index));
    content->setActive(true);
    currentMaxLv = dm().GetMaxPassLevel();
    bestLevelMarker->setActive(false);
    for (int i = 0; i < levelNum && i < static_cast<int>(levelItems.size()); ++i) {
        EHSingleLevelItem& item = *levelItems[static_cast<std::size_t>(i)];
        // On page 1, item 0 starts at 191 and item 9 at 101. With a best level of 137 the block at
        // 131 is open and the one at 141 is locked.
        item.startLv = levels::itemStartLevel(shown, i);
        item.isLevelLocked = currentMaxLv < item.startLv;
        item.initSingleLevelItem();
        // The block decides in initSingleLevelItem whether it is selected, so this must be read
        // after that call. The marker takes over only the height and keeps its own horizontal
        // position; with no selected block it stays hidden.
        if (item.selectedGo->activeSelf()) {
            bestLevelMarker->setActive(true);
            bestLevelMarker->anchoredPosition.y = item.object().anchoredPosition.y;
        }
    }
}

// Compares with the page on screen, not the one last asked for, so asking for a page above the
// dimension still redraws and shows the hint.
void BXLevelSelect::levelBtnTapped(int index) {
    if (index == currentIndex) return;
    initLevelSelectByIndex(index);
    resetScollViewPosition(kPageScrollDelay);
}

void BXLevelSelect::resetScollViewPosition(float time) {
    run(IEResetScollViewPosition(time));
}

Sequence BXLevelSelect::IEResetScollViewPosition(float time) {
    co_await waitSeconds(time);
    // The page and the best level are read after the wait, so a page change in the meantime
    // scrolls to the newer page's value.
    scrollbar->setVerticalPosition(levels::scrollValue(currentIndex, dm().GetMaxPassLevel()));
}

int BXLevelSelect::getLevel(int lv) {
    return lv / levels::kItemLevels < 1 ? 1 : (lv / levels::kItemLevels) * levels::kItemLevels + 1;
}

// Starts through the block's own tap, so the lock, team and loader checks apply here as well.
void BXLevelSelect::currentStart() {
    // The block whose ten levels hold the best level; a best level of 100 is the top block, not one past it.
    const auto item = static_cast<std::size_t>(levels::bestItemFromTop(dm().GetMaxPassLevel()));
    if (item < levelItems.size()) levelItems[item]->levelBtnTapped();
}

void BXLevelSelect::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOutByScale(object());
}

// The scale is set back to full size before the panel is told by name to show itself; then this
// panel closes.
void BXLevelSelect::HireBtnTapped() {
    if (!HirePanel) return;
    HirePanel->scale = {1, 1};
    HirePanel->send("showPanel");
    closeBtnTapped();
}

void BXLevelSelect::chapterSelectBtnTapped() {
    if (!chapterSelect) return;
    UIEffectManager::Instance().showAnimFromTop(chapterSelect->object());
    chapterSelect->initInfiniteChapter();
}

void BXLevelSelect::rideBtnTapped() {
    if (!ridePanel) return;
    ridePanel->object().setScale(1);
    UIEffectManager::Instance().showAnimFromTop(Ref<Object>(ridePanel->object()));
    ridePanel->initRidePanel();
}

void BXLevelSelect::refreshProgress() {
    if (const Ref<BXHomeScene> home = BXHomeScene::Instance()) home->refreshLevelProgressBar();
}

}  // namespace tw
