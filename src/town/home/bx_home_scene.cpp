/*
 * Fills the castle view from the saved player and settings records and turns taps into opened
 * panels or a battle run. start puts the shared game manager back into its normal state, draws
 * everything once, then runs the checks for old saves, gifts and the day's login; later
 * notifications and language changes come in through RefreshState. update carries the per-frame
 * work: the level select's backdrop, the change of day, the advert countdowns and the lit bottom
 * tab. Many tap handlers pass a feature gate before they open a panel, and the tab handlers also
 * record the chosen tab, which update puts out once its panel has closed.
 */
#include "town/home/bx_home_scene.h"

#include <algorithm>
#include <cmath>
#include "services/analytics/af_helper.h"
#include "shop/eh_purchase_panel.h"

#include "core/flow/kingdom_name.h"
#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/notification_center.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/render/display.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/text/rich_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "goals/eh_share_panel.h"
#include "goals/eh_sign_up_panel.h"
#include "goals/eh_target_panel.h"
#include "goals/goal_rules.h"
#include "goals/red_dots.h"
#include "knights/improve/eh_knights_up_panel.h"
#include "platform/log.h"
#include "progression/levels/level_select.h"
#include "services/analytics/af_helper.h"
#include "state/record_ref.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/field/eh_field_panel.h"
#include "town/home/eh_league.h"
#include "town/home/feature_locks.h"
#include "town/jobs/eh_jobs_panel.h"
#include "town/mines/eh_dispatch_panel.h"
#include "town/temples/eh_skill_temple.h"
#include "ui/language/language_helpers.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/story/dialogs.h"
#include "ui/tutorial/eh_tuts_controller.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {
namespace {

constexpr int kLevelsPerKingdomLevel = 20;
constexpr int kLevelsPerTitleBand = 25;
constexpr int kTitleBands = 7;
// A chapter spans the levels of five dimensions: the cap in chapterProgress rises by 100 a
// dimension, from 100 in dimension 0 to 500 in dimension 4.
constexpr int kLevelsPerChapter = 500;
constexpr int kLevelsPerDimension = 100;
constexpr float kLeagueButtonPause = 0.5f;
constexpr int kToastOrder = 901;
constexpr int kCompensationOrder = 990;
constexpr int kVersionGems = 500;
// Gems added for each claimed fund reward, matched by position with fondGotState.
// versionCompensation stops at the shorter of the two lists, so a reward beyond this table adds
// nothing.
constexpr std::array kFundCompensation{0, 400, 300, 200, 100, 300, 200, 100, 0, 0, 0};
constexpr char kOldSaveVersion[] = "20180912";
constexpr int kStartArrowLastLevel = 100;
constexpr int kLastAnnouncedLevel = 101;
constexpr int kComingFeatureLevel = 102;
// Within a hundredth of either end the scroll counts as being at that end, so a small remainder
// does not keep an arrow lit.
constexpr float kArrowEdge = 0.01f;
constexpr Vec2 kRebornScrollPosition{320, 0};
constexpr Vec2 kRelicStoreScroll{484, 0};
constexpr int kLevelsPerBlock = 10;
constexpr char kBattleScene[] = "GameScene";
constexpr float kAutoUpgradeDelay = 1;
constexpr float kAutoUpgradePoll = 0.1f;

// Fetches the record anew at each call and dereferences it at once, so the data manager must hold
// it before code here asks for it.
GDEPlayerData& player() {
    return *BXDataManager::Instance().playerData;
}
GDESettingData& settings() {
    return *BXDataManager::Instance().settingData;
}
// Lets callers pass members that a scene may leave unset: an empty reference is skipped.
void show(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

// The methods below test the TW_OPTIONAL members before use but dereference many TW_FIELD members
// directly, so a member moved from one kind to the other needs its uses looked through.
TW_COMPONENT(BXHomeScene) {
    TW_FIELD(defaultBtn);
    TW_FIELD(selectBtn);
    TW_FIELD(leagueBtn);
    TW_FIELD(storeBtn);
    TW_FIELD(dispatchBtn);
    TW_FIELD(forgeBtn);
    TW_FIELD(forgePanel);
    TW_OPTIONAL(storePanel);
    TW_FIELD(taskBtn);
    TW_FIELD_AS(WMDialogManager, dialogManager);
    TW_FIELD_AS(WMPopoutIntro, popoutIntro);
    TW_OPTIONAL(debugConsoleObj);
    TW_OPTIONAL(debugObjs);
    TW_FIELD(leaguePanel);
    TW_FIELD(kingdomNamePart1);
    TW_FIELD(kingdomLv);
    TW_FIELD(kingdomTitle);
    TW_FIELD(kingdomProgess);
    TW_FIELD(kindomAnim);
    TW_FIELD(kindomImg);
    TW_FIELD(kindomSps);
    TW_FIELD(lvProgressText);
    TW_FIELD(lvForeImg);
    TW_FIELD(mainCastleLvText);
    TW_FIELD(knightNumText);
    TW_FIELD(singleLocks);
    TW_FIELD(leftArrow);
    TW_FIELD(rightArrow);
    TW_FIELD(homeSceneScrollRect);
    TW_FIELD(startGame_arrow);
    TW_OPTIONAL(guideActiveSign);
    TW_OPTIONAL(newbieBtn);
    TW_OPTIONAL(reddotsController);
    TW_FIELD_AS(EHSharePanel, sharePanel);
    TW_FIELD(signUpPanel);
    TW_OPTIONAL(templePanel);
    TW_OPTIONAL(fieldPanel);
    TW_OPTIONAL(watchAdsBtn);
    TW_OPTIONAL(watchAdsCoinBtn);
    TW_OPTIONAL(watchAdsCDTimeText);
    TW_OPTIONAL(watchAdsCoinCDTimeText);
    TW_OPTIONAL(watchAdsCoinText);
    TW_OPTIONAL(VIP_FLAG);
    TW_OPTIONAL(freeNoviceBtn);
    TW_OPTIONAL(doubleCoinIOS);
    TW_OPTIONAL(doubleCoinGP);
    TW_OPTIONAL(doubleCoinOfficial);
    TW_OPTIONAL(doubleCoinAdsOnly);
    TW_OPERATION(checkWatchVideoBtn);
    TW_OPERATION(checkWatchVideoCoinBtn);
    TW_OPERATION(watchAdsForGemBtnTapped);
    TW_OPERATION(watchAdsForCoinBtnTapped);
    TW_OPERATION(checkUserSubscribeState);
    TW_OPERATION(refreshUserSubscribeState);
    TW_OPERATION(RefreshNoviceBtn);
    TW_OPERATION(OpenNovicePackGift);
    TW_OPERATION(checkInteAds);
    TW_OPERATION(showInterstitialAds);
    TW_OPERATION(refreshDoubleCoin);
    TW_OPERATION(popOutMsg);
    TW_OPERATION(RefreshState);
    TW_OPERATION(KnightsNumberChanged);
    TW_OPERATION(refreshKnightsNum);
    TW_OPERATION(refreshHomeInfo);
    TW_OPERATION(refreshKindomName);
    TW_OPERATION(refreshLevelProgressBar);
    TW_OPERATION(refreshMainCastle);
    TW_OPERATION(refreshRedDots);
    TW_OPERATION(refreshAllLockState);
    TW_OPERATION(checkGuideActiveSignState);
    TW_OPERATION(checkMapMove);
    TW_OPERATION(refreshHintArrows);
    TW_OPERATION(RefreshDebug);
    TW_OPERATION(GameStartBtnTapped);
    TW_OPERATION(LeagueBtnTapped);
    TW_OPERATION(storeBtnTappped);
    TW_OPERATION(ForgeBtnTapped);
    TW_OPERATION(dispatchBtnTapped);
    TW_OPERATION(targetBtnTapped);
    TW_OPERATION(signUpBtnTappped);
    TW_OPERATION(fieldBtnTappped);
    TW_OPERATION(wakeBtnTapped);
    TW_OPERATION(promoteBtnTapped);
    TW_OPERATION(skillTempleBtnTapped);
    TW_OPERATION(openSkillTemple);
    TW_OPERATION(FutureBtn1Tapped);
    TW_OPERATION(CityBtnTapped);
    TW_OPERATION(NeightbourBtnTapped);
    TW_OPERATION(MineBtnTapped);
    TW_OPERATION(OnRebornScrollMove);
    TW_OPERATION(MoveToRelicStorePos);
    TW_OPERATION(enbaleLeagueBtn);
}

void BXHomeScene::wake() {
    s_instance = Ref<BXHomeScene>(this);
}

void BXHomeScene::onDestroy() {
    // Clears the shared reference only if it still points here. When a newer home scene has
    // already woken, the older one must not wipe out its registration.
    if (s_instance.get() == this) s_instance = {};
}

void BXHomeScene::start() {
    RefreshDebug();
    BXGameManager& game = BXGameManager::Instance();
    game.isKTLogin = false;
    // Lowered before the checks further down: the gift boxes and the sign-up step raise it again,
    // and clearing it after them would lose that.
    game.showPopoutHome = false;
    // Back from a dungeon run the game type is still the dungeon's; everything the home shows is the normal game's.
    game.gameType = GameType::Normal;
    frameTime().scale = 1;
    refreshKindomName();
    game.isGaming = false;
    checkGuideActiveSignState();
    refreshHomeInfo();
    NotificationCenter& notices = NotificationCenter::DefaultCenter();
    notices.AddObserver(Ref<Component>(this), notices::KnightsNumberChanged);
    notices.AddObserver(Ref<Component>(this), notices::RefreshState);
    // Labels hold text that T has already translated, so a change of language needs a redraw to
    // replace it.
    onLanguageChange(*this, [this] { RefreshState(); });
    checkVersion();
    checkOrliskVersion();
    checkAllVersion();
    refreshRedDots();
    checkLoginDays();
    checkWatchVideoBtn();
    checkWatchVideoCoinBtn();
    checkUserSubscribeState();
    RefreshNoviceBtn();
    refreshAllLockState();
    checkMapMove();
    refreshTabLocks();
    // Only a step other than 0 starts the sequence. It runs on across later frames, so start does
    // not wait for it.
    if (goals::kingdomLevelStep(BXDataManager::Instance().GetNewBestLevel(), player().kingdomLv()) != 0)
        run(IAutoUpgrade());
    // Decided once per scene start, as RefreshState leaves this arrow alone. A best level of 100
    // still shows it, 101 hides it.
    show(startGame_arrow, BXDataManager::Instance().GetMaxPassLevel() <= kStartArrowLastLevel);
}

void BXHomeScene::update() {
    followLevelSelectBackdrop();
    if (dailyReset(player(), BXDataManager::getMyCurrTime().dayStamp())) {
        logInfo("Daily reset of the ad and summon counters");
        // The day's advert limits have just gone back to 0, so both buttons are judged again at
        // once instead of at the next redraw.
        checkWatchVideoBtn();
        checkWatchVideoCoinBtn();
    }
    countDownAdButtons(frameTime().delta);
    followTabPanel();
}

bool BXHomeScene::dailyReset(GDEPlayerData& record, const std::string& today) {
    // An empty stamp becomes a long past day, so a save without one also goes through the reset.
    if (record.daliyTime().empty()) record.daliyTime("19700101");
    if (record.daliyTime() == today) return false;
    // Stored together with the zeroing: update calls this every frame, and without the new stamp
    // the counters would be wiped each time.
    record.daliyTime(today);
    record.watchVideoFor5ConicLimit(0);
    record.watchVideoFor5GemLimit(0);
    record.adsHeroSummonTimes(0);
    record.adsHireTimes(0);
    return true;
}

// Redraws

void BXHomeScene::RefreshState() {
    refreshKindomName();
    checkGuideActiveSignState();
    // Redraws the padlocks as well, through refreshAllLockState, which is why that call does not
    // appear here as it does in start.
    refreshHomeInfo();
    refreshTabLocks();
    refreshRedDots();
    checkWatchVideoBtn();
    checkWatchVideoCoinBtn();
    checkUserSubscribeState();
    RefreshNoviceBtn();
}

void BXHomeScene::refreshTabLocks() {
    const bool opened = shownKingdomLevel() > 1;
    for (const Ref<Button>& tab : {forgeBtn, dispatchBtn}) {
        // A tab without a child named lock is passed over, but the tab references themselves are
        // used unchecked, so both must be set.
        if (const Ref<Object> lock = tab->object().find("lock")) lock->setActive(!opened);
    }
}

// After the first second it looks again every tenth of a second for as long as something is in the
// way, so the wait has no upper limit.
Sequence BXHomeScene::IAutoUpgrade() {
    co_await waitSeconds(kAutoUpgradeDelay);
    // Evaluated afresh at each poll. A missing dialog manager or intro counts as idle, while a
    // single entry on the back controller's stack is enough to keep waiting.
    const auto busy = [this] {
        return (dialogManager && dialogManager->object().activeInHierarchy()) ||
               (popoutIntro && popoutIntro->object().activeInHierarchy()) ||
               !EHAndroidBackController::Instance().popStacks.empty();
    };
    while (busy()) co_await waitSeconds(kAutoUpgradePoll);
    sharePanel->show();
    sharePanel->upgradeKindomLvBtnTapped(true);
}

void BXHomeScene::KnightsNumberChanged() {
    BXDataManager& data = BXDataManager::Instance();
    // Owned and maximum go into the translated text as one argument, such as 12/30.
    const std::string count =
        std::to_string(data.GetHeroOwned().count()) + "/" + std::to_string(data.getMaxKnightHireNum());
    knightNumText->setText(T("A_HireKnights", count));
}

void BXHomeScene::refreshHomeInfo() {
    refreshLevelProgressBar();
    refreshMainCastle();
    KnightsNumberChanged();
    refreshAllLockState();
}

std::string BXHomeScene::getKindomTitleByLv(int lv, bool showLv) {
    // Levels count from 1 here, hence the subtraction: 25 still falls in band 0 and 26 starts band
    // 1. Everything above 175 stays in the last band.
    const int band = std::clamp((lv - 1) / kLevelsPerTitleBand, 0, kTitleBands - 1);
    std::string title = T("C7TitleText" + std::to_string(band + 1));
    // The number restarts in each band: level 30 lies in band 1 and reads 5. The last band has no
    // end, so level 180 reads 30.
    if (showLv) title += " " + T("LV.") + std::to_string(lv - band * kLevelsPerTitleBand);
    return title;
}

float BXHomeScene::kingdomProgress(int level, int bestLevel) {
    // A best level below the kingdom level's start (a new dimension's run) shows an empty bar, never one drawn
    // backwards.
    const int earned = std::clamp(bestLevel - kLevelsPerKingdomLevel * level, 0, kLevelsPerKingdomLevel);
    // The cast keeps this from being an integer division, which would give 0 until the bar is
    // full. Level 2 with a best level of 47 has earned 47 − 40 = 7, so the bar stands at 0.35.
    return static_cast<float>(earned) / kLevelsPerKingdomLevel;
}

void BXHomeScene::refreshKindomName() {
    const int level = player().kingdomLv();
    kingdomNamePart1->setText(shownKingdomName(player().kingdomName()));
    // The stored level counts from 0 and the shown one from 1. The title takes the shown number,
    // kingdomProgress the stored one; mixing them up shifts the bar by 20 levels.
    kingdomLv->setText(T("LV.") + std::to_string(level + 1));
    kingdomTitle->setText(getKindomTitleByLv(level + 1, false));
    const float progress = kingdomProgress(level, BXDataManager::Instance().GetNewBestLevel());
    kingdomProgess->scale = {progress, 1};
    // The clamp in kingdomProgress makes a full bar exactly 20 / 20, so this comparison needs no
    // tolerance.
    kindomAnim->setActive(progress >= 1);
    // With fewer than two sprites the picture stays as it is. A value of 1 takes the first sprite,
    // any other value the second.
    if (kindomSps.size() >= 2) kindomImg->setSprite(kindomSps[player().sex() == 1 ? 0 : 1]);
}

float BXHomeScene::chapterProgress(int dimension, int chapter, int maxPassLevel) {
    // Dimensions count from 0: dimension 0 is capped at level 100, dimension 2 at 300.
    const int cap = kLevelsPerDimension * dimension + kLevelsPerDimension;
    const int pass = std::min(maxPassLevel, cap);
    const int first = kLevelsPerChapter * chapter;
    const int end = std::min(first + kLevelsPerChapter, cap);
    // A cap that does not lie above the chapter's start leaves nothing to go through.
    if (end <= first) return 0;
    // In dimension 6 and chapter 1 the cap is 700, so the range runs from 500 to 700 and a best
    // level of 600 gives 100 / 200 = 0.5. A best level below the chapter's start counts as 0.
    return std::clamp(static_cast<float>(std::max(pass - first, 0)) / static_cast<float>(end - first), 0.0f, 1.0f);
}

void BXHomeScene::refreshLevelProgressBar() {
    const BXDataManager& data = BXDataManager::Instance();
    const float share = chapterProgress(data.GetDimension(), data.getUnlockedChapter(), data.GetMaxPassLevel());
    // Rounds down, so 100% appears only at the end. The small addition catches a float product
    // that lands just under a whole number and would otherwise show one percent less.
    const int percent = static_cast<int>(std::floor(share * 100 + 1e-4f));
    lvProgressText->setText(T("PROGRESS") + " " + std::to_string(percent) + "%");
    lvForeImg->scale = {share, 1};
}

void BXHomeScene::refreshMainCastle() {
    mainCastleLvText->setText(
        labelled(T("Guild"), T("LV.") + std::to_string(BXDataManager::Instance().getMainCastleLevel())));
}

void BXHomeScene::refreshRedDots() {
    for (const Ref<EHBasicRedDotController>& badge : reddotsController) {
        if (badge) badge->CheckRedDot();
    }
    show(newbieBtn, false);
}

void BXHomeScene::refreshAllLockState() {
    for (std::size_t i = 0; i < singleLocks.size(); ++i) {
        if (!singleLocks[i]) continue;
        // The lock's number is its place in singleLocks and is set before initLock runs. The order
        // of the list therefore matters, and an empty entry still keeps its place.
        singleLocks[i]->index = static_cast<int>(i);
        singleLocks[i]->initLock();
    }
    // The padlocks of tabs, side buttons and panels that the map's list does not hold.
    for (const Ref<EHSingleLock>& lock : scenes().findAll<EHSingleLock>(Search::All))
        if (std::ranges::find(singleLocks, lock) == singleLocks.end()) lock->initLock();
}

void BXHomeScene::checkGuideActiveSignState() {
    show(guideActiveSign, !BXDataManager::Instance().checkIfPlayerFinishGuideTarget());
}

void BXHomeScene::checkMapMove() {
    // Once mapMoveTip is set both arrows go out here, and refreshHintArrows returns early for the
    // same flag, so it does not light them again.
    if (!player().mapMoveTip()) return;
    leftArrow->setActive(false);
    rightArrow->setActive(false);
}

void BXHomeScene::refreshHintArrows() {
    if (player().mapMoveTip()) return;
    const float x = homeSceneScrollRect->normalizedPosition().x;
    // At the left end only the right arrow shows, at the right end only the left one, and in
    // between both do.
    leftArrow->setActive(x > kArrowEdge);
    rightArrow->setActive(x < 1 - kArrowEdge);
}

void BXHomeScene::RefreshDebug() {
    const bool debug = settings().IsDebug();
    show(debugConsoleObj, debug);
    for (const Ref<Object>& object : debugObjs) show(object, debug);
}

// Buttons

void BXHomeScene::showTab(const Ref<Button>& selected) {
    _chosenTab = selected;
    // Reset with every new choice: left over from the tab before, it would make followTabPanel put
    // the new tab out before its panel has opened.
    _chosenTabOpened = false;
    // An empty selection matches none of the tabs that are set, so all of them get the default
    // look. followTabPanel uses this to put the tab out.
    for (const Ref<Button>& tab : {leagueBtn, storeBtn, dispatchBtn, forgeBtn, taskBtn}) {
        if (!tab) continue;
        if (const Ref<Image> look = tab->object().get<Image>())
            look->setSprite(tab == selected ? selectBtn : defaultBtn);
    }
    // The guild's tab shows its pressed icon only while it is the chosen one.
    if (leagueBtn && selected != leagueBtn) {
        if (const Ref<Object> normal = leagueBtn->object().find("Image")) normal->setActive(true);
        if (const Ref<Object> pressed = leagueBtn->object().find("Image1")) pressed->setActive(false);
    }
}

Ref<Object> BXHomeScene::panelOfTab(const Ref<Button>& tab) const {
    const auto objectOf = [](const auto& component) {
        return component ? Ref<Object>(component->object()) : Ref<Object>();
    };
    if (tab == leagueBtn) return leaguePanel;
    if (tab == storeBtn) return storePanel;
    if (tab == forgeBtn) return forgePanel;
    // The jobs and target panels are not members, so they are looked up at each call. A panel that
    // is not found gives an empty reference, which followTabPanel treats as closed.
    if (tab == dispatchBtn) return objectOf(scenes().findFirst<EHJobsPanel>(Search::All));
    if (tab == taskBtn) return objectOf(scenes().findFirst<EHTargetPanel>(Search::All));
    return {};
}

// The level select's backdrop fills the screen and is too large to read within a frame: it is read while the home is
// looked at, once the loader's overlay has left. While that fades out, the home's own pictures are new and every frame
// is painted whole, and the game's memory is at its highest. While another panel covers the home, that panel's
// pictures are made over the home's, and the backdrop (10 MB in a window of 1080 x 1920) is let go of for them. Once
// the panels have gone, what they alone showed goes too, and the backdrop is read again: so the two are never held
// together, and it is in place well before a tap on the battle call opens the level select.
void BXHomeScene::followLevelSelectBackdrop() {
    const bool transiting = WMLoadingSceneController::isTransitingScene;
    // During a scene change the right side is not evaluated, so the list of covering panels stays
    // as it was until the change is over.
    const bool wanted = !transiting && !panelOverHome();
    // This runs every frame, but only a change of state goes further, so prepare and letGo are
    // each called once per change.
    if (wanted == _backdropPrepared) return;
    Display& display = service<Display>();
    const Sprite backdrop = Sprite::load("Sprites/LevelSelect/backdrop");
    if (wanted) {
        // The exchange empties the mark as it is used, so one covering leads to one release. On
        // the first pass after a scene start there is no mark and nothing is released.
        if (_coveredSince) display.releaseDrawnOnlySince(*std::exchange(_coveredSince, std::nullopt));
        display.prepare(backdrop);
    } else {
        // The mark is taken only when a panel ends the wanted state. A scene change lets go of the
        // backdrop without one.
        if (!transiting) _coveredSince = display.frameMark();
        display.letGo(backdrop);
    }
    _backdropPrepared = wanted;
}

bool BXHomeScene::panelOverHome() {
    // Kept after the first find, so the scene is not searched every frame; while none is found the
    // search is repeated.
    if (!_levelSelect) _levelSelect = scenes().findFirst<BXLevelSelect>(Search::All);
    // Open, the level select draws the backdrop, beneath whatever it opens in turn.
    if (_levelSelect && _levelSelect->object().activeInHierarchy()) return false;
    if (const Ref<EHAndroidBackController> back = EHAndroidBackController::Existing()) {
        for (const Ref<Object>& panel : back->popStacks) {
            // The stack is read every frame, so a panel already listed must not be added again.
            // One that is still inactive is left out until it shows.
            if (panel && panel->activeInHierarchy() && std::ranges::find(_covering, panel) == _covering.end())
                _covering.push_back(panel);
        }
    }
    // A panel leaves the stack as it starts to close, and covers the home until it has gone.
    std::erase_if(_covering, [](const Ref<Object>& panel) { return !panel || !panel->activeInHierarchy(); });
    return !_covering.empty();
}

void BXHomeScene::followTabPanel() {
    if (!_chosenTab) return;
    const Ref<Object> panel = panelOfTab(_chosenTab);
    const bool open = panel && panel->activeInHierarchy();
    if (open) {
        // Remembers that the panel has been seen open. Without this a tab would go out on the
        // frame after its tap whenever its panel takes longer to appear or a gate has refused it.
        _chosenTabOpened = true;
    } else if (_chosenTabOpened) {
        showTab({});
    }
}

int BXHomeScene::firstLevelOfBlock(int maxPassLevel) {
    // The subtraction keeps a full block together: 37 and 40 both give 31, while 41 gives 41. A
    // best level of 0 is raised to 1 and gives 1.
    return (std::max(maxPassLevel, 1) - 1) / kLevelsPerBlock * kLevelsPerBlock + 1;
}

void BXHomeScene::GameStartBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "EvilTower");
    // The level select picks the block and seats the team; it refuses an empty team itself.
    if (const Ref<BXLevelSelect> levels = scenes().findFirst<BXLevelSelect>(Search::All)) {
        // With a level select in the scene the tap ends here; the steps below serve a scene that
        // has none.
        levels->openLevelSelect();
        return;
    }
    BXDataManager& data = BXDataManager::Instance();
    // An empty team is turned away before prepareRun, so the game manager keeps its state and no
    // scene is loaded.
    if (data.GetHeroInBattleTeamNum() == 0) {
        WMPopoutController::CreatePopoutMessage(T("Select1Knight"), kToastOrder);
        return;
    }
    // The battle call enters the run at the start of the ten levels the player has reached.
    BXGameManager& game = BXGameManager::Instance();
    // The run is set up before the scene change is asked for, so the battle scene finds it ready.
    game.prepareRun(GameType::Normal, firstLevelOfBlock(data.GetMaxPassLevel()), data.GetCoin());
    game.lastMaxPassLevel = data.GetMaxPassLevel();
    WMLoadingSceneController::LoadScene(kBattleScene);
}

void BXHomeScene::LeagueBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "League");
    if (const Ref<Object> normal = leagueBtn->object().find("Image")) normal->setActive(false);
    if (const Ref<Object> pressed = leagueBtn->object().find("Image1")) pressed->setActive(true);
    showTab(leagueBtn);
    // Blocks a second tap while the panel comes in. enbaleLeagueBtn below starts the half-second
    // wait that makes the button work again; a return added between the two would leave it dead.
    leagueBtn->interactable = false;
    leaguePanel->scale = {1, 1};
    UIEffectManager::Instance().showAnimFadeInByScale(leaguePanel);
    const Ref<EHLeague> league = leaguePanel->get<EHLeague>();
    league->closeBtn->setActive(false);
    league->showCloseBtn();
    enbaleLeagueBtn();
    league->showEmployers();
    league->checkShowHint();
}

void BXHomeScene::enbaleLeagueBtn() {
    run(IEEnableLeagueBtn());
}

Sequence BXHomeScene::IEEnableLeagueBtn() {
    co_await waitSeconds(kLeagueButtonPause);
    leagueBtn->interactable = true;
}

void BXHomeScene::storeBtnTappped() {
    AFHelper::trackEvent("ClickEvent", "Store");
    showTab(storeBtn);
    // The in-app store is filled here too, ready for the goods store's own buttons.
    if (const Ref<EHPurchasePanel> store = BXGameManager::Instance().inPurchaseStorePanelGP)
        store->initInPurchaseStore();
    if (storePanel) storePanel->send("open");
}

void BXHomeScene::ForgeBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Forge");
    // A refused tap still shows the forge tab as chosen.
    showTab(forgeBtn);
    if (passFeatureGate(lock_index::kForge)) forgePanel->send("open");
}

void BXHomeScene::dispatchBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Jobs");
    showTab(dispatchBtn);
    // The tab is already lit at this point. When the gate refuses, no panel opens, so
    // followTabPanel leaves the tab lit until another one is chosen.
    if (!passFeatureGate(lock_index::kJobs)) return;
    if (const Ref<EHJobsPanel> jobs = scenes().findFirst<EHJobsPanel>(Search::All)) jobs->open();
}

void BXHomeScene::MineBtnTapped() {
    AFHelper::trackEvent("ClickEvent", "Mines");
    // The mines open with the jobs; buying each mine has its own level gate.
    if (!passFeatureGate(lock_index::kJobs)) return;
    if (const Ref<EHDispatchPanel> mines = scenes().findFirst<EHDispatchPanel>(Search::All)) mines->open();
}

void BXHomeScene::targetBtnTapped() {
    // Only lights the tab. followTabPanel watches the EHTargetPanel and puts the tab out after
    // that panel has been open and closed.
    showTab(taskBtn);
}

void BXHomeScene::signUpBtnTappped() {
    AFHelper::trackEvent("ClickEvent", "SignUp");
    signUpPanel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(signUpPanel);
    if (const Ref<EHSignUpPanel> panel = signUpPanel->get<EHSignUpPanel>()) panel->initSignUpPanel();
}

void BXHomeScene::fieldBtnTappped() {
    AFHelper::trackEvent("ClickEvent", "Field");
    if (!passFeatureGate(lock_index::kField)) return;
    if (fieldPanel) fieldPanel->open();
    // Below the Hut's level, or once the Hut's lesson was given, the first visit tells the field's story.
    constexpr int kHutLevel = 4;
    const Ref<EHTutsController> tutorial = EHTutsController::Instance();
    if (!tutorial) return;
    if (shownKingdomLevel() >= kHutLevel && settings().tut_house() == 0) {
        // From the Hut's level the first opening of the field gives the Hut's lesson instead.
        tutorial->showTutHousePart2();
        return;
    }
    // The Hut's branch returns before this call, so an opening that gives the Hut's lesson does
    // not use up the field's first visit.
    if (EHTutsController::markFirstVisit(EHTutsController::kFieldVisit)) tutorial->showTutField();
}

void BXHomeScene::wakeBtnTapped() {
    if (!passFeatureGate(lock_index::kWake)) return;
    if (const Ref<EHKnightsUpPanel> hub = scenes().findFirst<EHKnightsUpPanel>(Search::All)) {
        // The same panel serves waking and promoting: each handler brings it up first and then
        // chooses its own tab, the third here and the fourth in promoteBtnTapped.
        UIEffectManager::Instance().showAnimFadeIn(hub->object());
        hub->tap3BtnTapped();
    }
}

void BXHomeScene::promoteBtnTapped() {
    if (!passFeatureGate(lock_index::kPromote)) return;
    if (const Ref<EHKnightsUpPanel> hub = scenes().findFirst<EHKnightsUpPanel>(Search::All)) {
        UIEffectManager::Instance().showAnimFadeIn(hub->object());
        hub->tap4BtnTapped();
    }
}

void BXHomeScene::skillTempleBtnTapped() {
    // The temple's first visit is marked at every tap, before its gate.
    SavedList<int>& visited = settings().newFlagState();
    // A saved list too short to hold the temple's entry is left unmarked rather than written past
    // its end.
    if (static_cast<std::size_t>(lock_index::kSkillTemple) < visited.size()) {
        visited[lock_index::kSkillTemple] = 1;
        settings().Set_newFlagState();
    }
    // Comes after the mark and before the gate, so the locks are redrawn with the new flag even
    // when the tap is refused.
    refreshAllLockState();
    if (passFeatureGate(lock_index::kSkillTemple)) openSkillTemple();
}

void BXHomeScene::openSkillTemple() {
    // There is no level gate in this method; skillTempleBtnTapped checks it before calling.
    if (!templePanel) return;
    templePanel->open(0);
    const Ref<EHTutsController> tutorial = EHTutsController::Instance();
    // The tutorial is tested first, so without a controller the first visit is not marked and its
    // lesson can still come later.
    if (tutorial && EHTutsController::markFirstVisit(EHTutsController::kSkillTempleVisit))
        tutorial->showTutSkillTemple();
}

void BXHomeScene::FutureBtn1Tapped() {
    WMPopoutController::CreatePopoutMessage(T("C5_InBuildHint"), kToastOrder);
}

void BXHomeScene::popWillOpenMsg() {
    // At level 101 the message still names level 102 as the one to reach; from 102 on only the
    // general text is left.
    if (shownKingdomLevel() > kLastAnnouncedLevel)
        WMPopoutController::CreatePopoutMessage(T("MSG_WILL_OPEN_SOON"), kToastOrder);
    else
        createUnlockPopMsg(kComingFeatureLevel);
}

void BXHomeScene::OnRebornScrollMove() {
    // Sets a fixed position, whatever the scroll was before, unlike MoveToRelicStorePos, which
    // adds to it.
    homeSceneScrollRect->content->setLocalPosition(kRebornScrollPosition);
}

void BXHomeScene::MoveToRelicStorePos() {
    Object& content = *homeSceneScrollRect->content;
    // The offset is added to where the content stands: right after OnRebornScrollMove it ends at x
    // 804, and a second call would move it another 484.
    content.setLocalPosition(content.localPosition() + kRelicStoreScroll);
}

// Start-up steps

void BXHomeScene::checkVersion() {
    GDESettingData& record = settings();
    // While this is 0 nothing is touched, not even the stored version, so the check is still open
    // at a later start.
    if (record.tut_start_game() == 0) return;
    logInfo("PlayerVersion:{}", record.PlayerVersion());
    // Only an empty version or kOldSaveVersion goes on. Writing the current version next is what
    // keeps later starts from opening the seats again.
    if (record.PlayerVersion() != kOldSaveVersion && !record.PlayerVersion().empty()) return;
    record.PlayerVersion(BXDataManager::getCurrVersion());
    // Every seat opens, also those that a damaged save's short list leaves out.
    std::vector<int> seats(std::max<std::size_t>(record.seatUnlocked().size(), BXConstants::maxKnightBattleNum), 1);
    // The new list is as long as the longer of the saved one and maxKnightBattleNum, so a longer
    // saved list is not cut.
    record.seatUnlocked(std::move(seats));
}

int BXHomeScene::versionCompensation() {
    const GDESettingData& record = settings();
    int amount = kVersionGems;
    // Without the fund the gift is the flat 500, whatever the claimed list holds.
    if (!record.fondPurchaseState()) return amount;
    const SavedList<int>& claimed = record.fondGotState();
    for (std::size_t i = 0; i < kFundCompensation.size() && i < claimed.size(); ++i) {
        // With the entries at positions 1 and 2 claimed, the gift is 500 + 400 + 300 = 1200.
        if (claimed[i] == 1) amount += kFundCompensation[i];
    }
    return amount;
}

namespace {

/// The new-version gift box. Only a confirm pays, and marks it paid: a box dismissed otherwise comes again at the next
/// start. The partner edition has its own gift beside the general one, each marked by its own flag.
void offerVersionCompensation(bool partner) {
    // A function rather than a stored value, because it is asked twice: before the box opens and
    // again when the player answers, when the flag may have changed.
    const auto taken = [partner] { return partner ? settings().orliskNewVersion() : settings().allNewVersion(); };
    if (settings().tut_deco() == 0 || taken()) return;
    BXGameManager::Instance().showPopoutHome = true;
    // Worked out once and copied into the callback, so the gems paid match the number shown even
    // if the fund's state changes while the box is open.
    const int amount = BXHomeScene::versionCompensation();
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("CompensationNewVersion", amount), kCompensationOrder, true, PopoutWindowAlertType::ConfrimMessage,
        [amount, partner, taken](WMPopoutController&, PopoutWindowAlertActionType answer) {
            // The second look at the flag makes a repeated confirm, or a second box for the same
            // gift, pay nothing.
            if (answer != PopoutWindowAlertActionType::OnConfirm || taken()) return;
            if (partner)
                settings().orliskNewVersion(true);
            else
                settings().allNewVersion(true);
            // Paid after the flag is set, so anything that runs from the gem change already finds
            // the gift taken.
            BXDataManager::Instance().ChangeGem(amount);
        },
        "con");
}

}  // namespace

void BXHomeScene::checkOrliskVersion() {
    if (BXGameManager::Instance().channelType == ChannelType::ORLISK) offerVersionCompensation(true);
}

void BXHomeScene::checkAllVersion() {
    offerVersionCompensation(false);
}

void BXHomeScene::checkLoginDays() {
    const std::string today = BXDataManager::getMyCurrTime().dayStamp();
    // One pass a day: the date is stored before anything else is done, so a second start on the
    // same day adds no further login to the achievement.
    if (settings().lastLoginTime() == today) return;
    settings().lastLoginTime(today);
    BXDataManager::Instance().addAchievementDataByType("login", 1);
    // refreshSignUpDay is not called until tut_deco is 1. Since the date is already stored,
    // reaching 1 later the same day does not bring the sign-up panel up from here until the date
    // changes.
    if (settings().tut_deco() != 1 || !goals::refreshSignUpDay()) return;
    BXGameManager& game = BXGameManager::Instance();
    game.showPopoutHome = true;
    // Opens through the button's own handler, so this also sends the SignUp event. With
    // isHideToApple set the panel stays closed, though showPopoutHome has been raised.
    if (!game.isHideToApple) signUpBtnTappped();
}

}  // namespace tw
