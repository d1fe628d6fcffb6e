#include "progression/dimension/eh_dimension_boss.h"

#include "items/bag/eh_page_controller.h"
#include "progression/results/game_success.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_page_controller.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "progression/results/game_success.h"
#include "progression/rewards/reward_rules.h"
#include "services/online/eh_submit_controller.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "town/home/eh_league.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/story/dialogs.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {
namespace {

constexpr int kToastOrder = 901;
// After the home's own arrivals (the sign-up, the rebirth widget's lesson) have had their turn.
constexpr float kFirstBossTutWait = 1.5f;
constexpr float kFirstBossTutPoll = 0.5f;
constexpr int kResultSound = 7;
constexpr char kBattleScene[] = "GameScene";
constexpr char kHomeScene[] = "HomeScene";

const DialogList* bossLines(const Ref<WMDialogsManager>& wired, bool ending, int index) {
    const Ref<WMDialogsManager> lists = wired ? wired : WMDialogsManager::Instance;
    if (!lists) return nullptr;
    const DialogList& lines = lists->getDimensionBossDia(ending, index);
    return lines.empty() ? nullptr : &lines;
}

Ref<WMDialogManager> homeDialogBox(const Ref<EHHomeUIController>& ui) {
    if (!ui || !ui->dialogLayer) return {};
    return ui->dialogLayer->inChildren<WMDialogManager>();
}

}  // namespace

TW_COMPONENT(EHDimensionBoss) {
    TW_OPTIONAL(uiController);
    TW_OPTIONAL(dialogsManager);
    TW_OPTIONAL(tutsController);
    TW_OPERATION(BossBtnTapped);
    TW_OPERATION(enterGame);
}

bool EHDimensionBoss::bossAvailable(int newBestLevel, int unlockedChapter) {
    return newBestLevel >= kChapterLevels * unlockedChapter + kChapterLevels;
}

void EHDimensionBoss::start() {
    const bool available = bossAvailable(dm().GetNewBestLevel(), dm().getUnlockedChapter());
    if (!available) object().setActive(false);
    if (dm().playerData->showChapterEndDia()) dm().playerData->showChapterEndDia(false);
    if (available && dm().getUnlockedChapter() == 0 && service<PlayerPrefs>().GetInt(kFirstBossTutFlag) == 0)
        run(IEPointOutFirstBoss());
}

Sequence EHDimensionBoss::IEPointOutFirstBoss() {
    co_await waitSeconds(kFirstBossTutWait);
    // The first-run and rebirth stories come first; they replay at every visit until they are finished.
    const GDESettingData& settings = *dm().settingData;
    if (settings.tut_deco() == 0 || (dm().GetDimension() == 0 && settings.tut_reborn() == 0)) co_return;
    const auto busy = [this] {
        return BXGameManager::Instance().isIntroProgess || WMPopoutController::shared().isShowingPopout ||
               (uiController && uiController->dialogLayer && uiController->dialogLayer->activeSelf()) ||
               !EHAndroidBackController::Instance().popStacks.empty();
    };
    while (busy()) co_await waitSeconds(kFirstBossTutPoll);
    PlayerPrefs& prefs = service<PlayerPrefs>();
    const Ref<EHTutsController> story = tutsController ? tutsController : EHTutsController::Instance();
    if (!story || prefs.GetInt(kFirstBossTutFlag) != 0) co_return;
    prefs.SetInt(kFirstBossTutFlag, 1);
    story->showTutDimensionBoss();
}

void EHDimensionBoss::BossBtnTapped() {
    if (dm().checkIFHeroTeamEmpty()) {
        WMPopoutController::CreatePopoutMessage(T("Select1Knight"), kToastOrder);
        return;
    }
    const int chapter = dm().getUnlockedChapter();
    if (dm().GetNewBestLevel() / kChapterLevels > chapter) {
        showDiaBoss(chapter);
        return;
    }
    WMPopoutController::CreatePopoutAlert(T("Tip"), T("PassLevelMsg", kChapterLevels * chapter + kChapterLevels),
                                          kToastOrder, true, PopoutWindowAlertType::ConfrimMessage, {}, "");
}

void EHDimensionBoss::showDiaBoss(int bossIndex) {
    const Ref<EHDimensionBoss> self = this;
    WMPopoutController::CreateBossPopoutAlert(
        "", T("C7PassLv10"), kToastOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [self, bossIndex](WMPopoutController&, PopoutWindowAlertActionType answer) {
            if (answer != PopoutWindowAlertActionType::OnConfirm || !self) return;
            const std::string flag = dialogFlagKey(bossIndex);
            const Ref<WMDialogManager> box = homeDialogBox(self->uiController);
            const DialogList* lines = bossLines(self->dialogsManager, false, bossIndex);
            if (service<PlayerPrefs>().GetInt(flag) != 0 || !box || !lines) {
                self->enterGame();
                return;
            }
            self->uiController->ShowDialogLayer();
            box->ShowDialogs(*lines, "dialogs_dboss_" + std::to_string(bossIndex), {}, {},
                             [self, flag](WMDialogManager&) {
                                 service<PlayerPrefs>().SetInt(flag, 1);
                                 if (self) self->enterGame();
                             });
        });
}

void EHDimensionBoss::enterGame() {
    BXGameManager& game = BXGameManager::Instance();
    game.prepareRun(GameType::DimensionBoss, kBossRunLevel, dm().GetCoin());
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene(kBattleScene);
}

void EHDimensionBoss::showEndDia(std::function<void()> onDone) {
    const int chapter = dm().getUnlockedChapter();
    const Ref<WMDialogManager> box = homeDialogBox(uiController);
    const DialogList* lines = bossLines(dialogsManager, true, chapter);
    if (!box || !lines) {
        onDone();
        return;
    }
    uiController->ShowDialogLayer();
    const Ref<EHHomeUIController> ui = uiController;
    box->ShowDialogs(*lines, "dialogs_dboss_end_" + std::to_string(chapter), {}, {},
                     [ui, onDone = std::move(onDone)](WMDialogManager&) {
                         onDone();
                         if (ui) ui->HideDialogLayer();
                     });
}

TW_COMPONENT(EHCrossDimensionSubmitt) {
    TW_FIELD(loadingPanel);
}

void EHCrossDimensionSubmitt::start() {
    if (dm().GetDimension() != 0) EHSubmitController::crossDimensionSubmit();
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    back.loadingPanel = loadingPanel;
    back.isExiting = false;
}

TW_COMPONENT(EHBossGameSuccess) {
    TW_FIELD(isSuccessLayer);
    TW_FIELD(goldText);
    TW_FIELD(fiveGoldText);
    TW_OPTIONAL(doubleCoinBtn);
    TW_FIELD(failHintText);
    TW_OPTIONAL(doubleCoinTimesText);
    TW_FIELD(resImg);
    TW_FIELD(resSps);
    TW_FIELD(currChapterText);
    TW_FIELD(enableNextChapter);
    TW_FIELD(pageController);
    TW_FIELD(scrollRect);
    TW_FIELD(bonusBGTrans);
    TW_OPERATION(doubleCoin);
    TW_OPERATION(homeBtnTapped);
}

void EHBossGameSuccess::initGameSuccessPanel(Number goldGot, bool success) {
    BXDataManager& data = dm();
    GDESettingData& settings = *data.settingData;
    _paid = false;
    const std::string_view language = currentLanguage();
    const int languageOffset = language == kEnglishLanguage ? 0 : language == kChineseTraditional ? 2 : 1;
    resImg->setSprite(resSps[(success ? 0 : 3) + languageOffset]);
    frameTime().scale = 1;
    settings.battleTimes(settings.battleTimes() + 1);
    goldNum = goldGot;
    goldText->setText(" " + goldGot.ToString());
    fiveGoldText->setText("  +" + (goldGot * rewards::kDoubleCoinFactor).ToString());
    BXGameManager::Instance().goldRate = 1;
    bonusBGTrans->setActive(!showRunDrops(*pageController, scrollRect, *this));
    showFailHintText();
    failCountDown = 1;
    countDownTime = kHintSeconds;
    WMSoundManager::Play(kResultSound);

    std::string day = settings.lastDoubleCoinTime();
    int paid = settings.doubleCoinTimes(), ability = settings.DoubleAbilityTimes();
    rewards::doubleCoinAllowed(day, paid, ability, data.getMyCurrTime().dayStamp());
    settings.lastDoubleCoinTime(day);
    settings.doubleCoinTimes(paid);
    settings.DoubleAbilityTimes(ability);
    if (doubleCoinBtn) doubleCoinBtn->setActive(paid < kDailyDoubleCoin);
    if (doubleCoinTimesText)
        doubleCoinTimesText->setText(T("doubleCoinTimesLeft") + " " + std::to_string(paid) + "/" +
                                     std::to_string(kDailyDoubleCoin));

    const int chapter = data.getUnlockedChapter();
    currChapterText->setText(T("C7BossName") + std::to_string(chapter % kBossNames + 1));
    if (success) {
        data.playerData->showChapterEndDia(true);
        data.SetDimension(data.GetDimension() + 1);
        data.addUnlockedChapter();
        enableNextChapter->setText(T("C7ShareText16", data.getUnlockedChapter() + 1));
    } else {
        enableNextChapter->setText("");
    }
}

void EHBossGameSuccess::update() {
    if (countDownTime > 0) {
        countDownTime -= frameTime().realDelta;
        return;
    }
    countDownTime = kHintSeconds;
    if (failCountDown++ % kHintEveryTicks == 0) showFailHintText();
}

void EHBossGameSuccess::showFailHintText() {
    failHintText->setKey("FAIL_HINT_TEXT_" + std::to_string(randomRange(1, kHints + 1)));
}

void EHBossGameSuccess::doubleCoin() {
    if (_paid) return;
    _paid = true;
    if (doubleCoinBtn) doubleCoinBtn->setActive(false);
    const Number five = goldNum * rewards::kDoubleCoinFactor;
    dm().AddCoin(five);
    WMPopoutController::CreateCoinRewardsPopoutAlert("", " " + five.ToString(), kToastOrder, true,
                                                     PopoutWindowAlertType::ConfrimMessage, {},
                                                     "Windows/PopoutCoinRewardConfirmCon");
}

void EHBossGameSuccess::homeBtnTapped() {
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene(kHomeScene);
    BXGameManager::Instance().isShowInteAds = true;
}

}  // namespace tw
