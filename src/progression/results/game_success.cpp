/*
 * Carries a battle run from its end to the home scene or into the next run. showRunResult and
 * showRunDefeat pick the layer and hand it the gold earned, which has to be measured before the
 * panel can pay out more; initGameSuccessPanel then pays a Hut run's stones, fills the texts and
 * drops and, with auto idle in a normal run, starts the countdown. Buttons and countdown meet in
 * homeBtnTapped and replayBtnTapped, where _leaving lets the first one through and shuts out the
 * rest. _paid does the same for the 5x gold, and both flags are reset by the next showing.
 */
#include "progression/results/game_success.h"

#include <array>
#include "services/online/eh_rate_controller.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "core/translate.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "items/bag/eh_page_controller.h"
#include "platform/random.h"
#include "progression/dimension/eh_dimension_boss.h"
#include "progression/results/game_revive.h"
#include "progression/rewards/reward_rules.h"
#include "state/records/settings.h"
#include "town/field/house_rules.h"
#include "ui/panels/commit_guard.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {
namespace {

constexpr char kBattleScene[] = "GameScene";
constexpr char kHomeScene[] = "HomeScene";
constexpr int kResultSound = 7;
constexpr int kFailHints = 6;
constexpr int kSubscriberGoldRate = 2;
constexpr float kScrollResetSeconds = 1;

Ref<BXGameSuccess>& showingPanel() {
    static Ref<BXGameSuccess> panel;
    return panel;
}

GDESettingData& settings() {
    return *dm().settingData;
}

// Holds for 0 to 9 seconds, since the zero before the digit is fixed: 5 gives 00:05, while 10
// would give 00:010.
std::string countdownText(int seconds) {
    return T("AutoReplayCDTime") + " 00:0" + std::to_string(seconds);
}

void loadScene(const char* name) {
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    WMLoadingSceneController::LoadScene(name);
}

}  // namespace

// Compares the balance now with the one at the start: 500 then and 1780 now make 1280. Coins paid
// on the panel enter the same balance, so a call after doubleCoin would count them as run gold.
Number goldGotInRun() {
    // The subtraction of big numbers stops at zero.
    return dm().GetCoin() - BXGameManager::Instance().gameStartGoldNum;
}

void showRunResult(Ref<Object> layer) {
    if (!layer) return;
    UIEffectManager::Instance().showAnimFadeIn(layer);
    if (const Ref<BXGameSuccess> panel = layer->get<BXGameSuccess>()) panel->initGameSuccessPanel(goldGotInRun());
    if (const Ref<EHBossGameSuccess> boss = layer->get<EHBossGameSuccess>())
        boss->initGameSuccessPanel(goldGotInRun(), boss->isSuccessLayer);
}

void showRunDefeat(Ref<Object> failLayer) {
    // When the offer is made, the fail layer is not opened here and failLayer goes unused; the
    // offer itself leads on to it when closed.
    const Ref<EHGameRevive> offer = scenes().findFirst<EHGameRevive>(Search::All);
    if (offer && EHGameRevive::offerRevive(BXGameManager::Instance().currentLevel)) {
        UIEffectManager::Instance().showAnimFadeIn(offer->object());
        offer->initGameRevive();
        return;
    }
    showRunResult(std::move(failLayer));
}

bool replayRun() {
    BXGameManager& game = BXGameManager::Instance();
    // A dungeon run starts over from its first level and costs an entry; with none left the panel stays.
    if (field::houseByGameType(game.gameType)) return field::replayHouseRun(game.gameType);
    game.prepareReplay(dm().GetCoin());
    // Read again so that the next panel judges a new best against a record that already holds the
    // run just ended.
    game.lastMaxPassLevel = dm().GetMaxPassLevel();
    // The result panel dropped the rate to 1; a replay never passes through the home hub that sets it again.
    game.goldRate = dm().GetSubscibeState() ? kSubscriberGoldRate : 1;
    loadScene(kBattleScene);
    return true;
}

TW_COMPONENT(BXGameSuccess) {
    TW_FIELD(goldText);
    TW_FIELD(fiveGoldText);
    TW_FIELD(doubleCoinBtn);
    TW_FIELD(retryBtn);
    TW_FIELD(autoHangImg);
    TW_FIELD(autoHangSps);
    TW_FIELD(currPassLvText);
    TW_FIELD(maxPassLvText);
    TW_FIELD(newBest);
    TW_FIELD(pageController);
    TW_FIELD(scrollRect);
    TW_FIELD(autoCloseText);
    TW_FIELD(failHintText);
    TW_FIELD(bonusBGTrans);
    TW_FIELD(doubleCoinTimesText);
    TW_OPTIONAL(doubleCoinTrans);
    TW_OPTIONAL(hutTitleText);
    TW_OPERATION(initGameSuccessPanel);
    TW_OPERATION(doubleCoin);
    TW_OPERATION(doubleCoinBtnTapped);
    TW_OPERATION(homeBtnTapped);
    TW_OPERATION(replayBtnTapped);
    TW_OPERATION(autoHangBtnTapped);
    TW_OPERATION(CheckInvokeReplay);
    TW_OPERATION(playDoubleCoinAnim);
}

Ref<BXGameSuccess> BXGameSuccess::showing() {
    return showingPanel();
}

void BXGameSuccess::onDestroy() {
    // A panel destroyed after another one took the slot must not clear the newer entry, so it
    // compares itself first.
    if (showingPanel().get() == this) showingPanel() = nullptr;
}

// Sets flags, countdown and button states afresh, so the same panel can be shown again. It also
// pays: a second call for one Hut run would add its stones twice and count the battle twice.
void BXGameSuccess::initGameSuccessPanel(Number goldGot) {
    showingPanel() = Ref<BXGameSuccess>(this);
    BXGameManager& game = BXGameManager::Instance();
    GDESettingData& record = settings();
    _paid = false;
    _leaving = false;
    refreshHutBgAndTitle();
    // Has to come before showDrops, which shows the tally this payment adds to.
    if (game.gameType == GameType::Hut) payHutReward();
    frameTime().scale = 1;
    record.battleTimes(record.battleTimes() + 1);
    if (!record.isAutoHang())
        if (const Ref<EHRateController> rate = scenes().findFirst<EHRateController>(Search::All))
            rate->checkIfShowRate();
    goldNum = goldGot;
    goldText->setText(goldGot.ToString());
    fiveGoldText->setText((goldGot * rewards::kDoubleCoinFactor).ToString());
    game.goldRate = 1;
    // The flag is written before the notice opens, so it comes up at one showing per record. Retry
    // stays off for that showing and is turned on by the branch below at the next.
    if (record.first_time_fail_game() == 0) {
        record.first_time_fail_game(1);
        retryBtn->interactable = false;
        WMPopoutController::CreateFirstFailPopoutAlert(
            T("Tip"), T("FirstTimeFailText"), WMPopoutController::kDefaultOrder, true,
            PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutConfirmFail");
    } else {
        retryBtn->interactable = true;
    }
    // The current level is the one still being played, so a run that ends at level 11 has passed
    // 10. Against an earlier best of 10 that is no new best; against 9 it is.
    const int reached = game.currentLevel - 1;
    currPassLvText->setText(std::to_string(reached));
    newBest->setActive(reached > game.lastMaxPassLevel);
    maxPassLvText->setText(T("Max_Pass_Level") +
                           std::to_string(rewards::shownBestLevel(dm().GetMaxPassLevel(), dm().GetDimension())));
    autoHangImg->setSprite(autoHangSps[record.isAutoHang() ? 1 : 0]);
    autoCloseText->object().setActive(false);
    // A countdown left from an earlier showing would replay the run even with auto idle now off.
    stopCountDown();
    if (game.gameType == GameType::Normal && record.isAutoHang()) startCountDown();
    showDrops();
    failHintText->setKey("FAIL_HINT_TEXT_" + std::to_string(randomRange(1, kFailHints + 1)));
    WMSoundManager::Play(kResultSound);
    checkLastDoubleCoinTime();
    // A second loop on the same button would fight the first over its angle; onDisable clears the
    // flag once the sequences have stopped.
    if (!_wobbling) playDoubleCoinAnim();
}

void BXGameSuccess::playDoubleCoinAnim() {
    if (!doubleCoinTrans || !object().activeInHierarchy()) return;
    _wobbling = true;
    run(IEPlayDoubleCoin());
}

Sequence BXGameSuccess::IEPlayDoubleCoin() {
    // Six steps of 0.2 s, half turning and half holding, then 1.2 s of rest: one round takes 2.4
    // s.
    constexpr std::array<float, 6> kAngles = {-3, 3, 0, -3, 3, 0};
    constexpr float kStep = 0.1f, kRest = 1.2f;
    while (doubleCoinTrans) {
        for (const float angle : kAngles) {
            tween::rotate(doubleCoinTrans, angle, kStep).ease(Ease::OutSine);
            co_await waitSeconds(kStep * 2);
        }
        co_await waitSeconds(kRest);
    }
}

void BXGameSuccess::refreshHutBgAndTitle() {
    if (!hutTitleText) return;
    const GameType type = BXGameManager::Instance().gameType;
    if (type == GameType::Hut) hutTitleText->setKey("SMALL_HOUSE");
    if (type == GameType::Mountain) hutTitleText->setKey("MOUNTAIN_BACK");
}

int BXGameSuccess::getHutDropItemId() {
    return rewards::kHutStones[static_cast<std::size_t>(randomRange(0, static_cast<int>(rewards::kHutStones.size())))];
}

void BXGameSuccess::payHutReward() {
    BXGameManager& game = BXGameManager::Instance();
    // Stones are drawn one at a time, so a payout of three can mix kinds. A count of zero or less
    // pays nothing.
    for (int stone = rewards::hutStoneCount(game.currentLevel - 1); stone > 0; --stone) {
        const int id = getHutDropItemId();
        dm().addMaterial(id, 1);
        // The tally is what the drop page shows.
        const auto slot = static_cast<std::size_t>(rewards::tallyIndex(id));
        // A negative index turns into a huge unsigned one and fails this test: the stone is then
        // in the bag but not in the tally.
        if (slot < game.dropMaterials.size()) ++game.dropMaterials[slot];
    }
}

void BXGameSuccess::showDrops() {
    bonusBGTrans->setActive(!showRunDrops(*pageController, scrollRect, *this));
}

bool showRunDrops(EHPageController& page, const Ref<ScrollView>& scroll, Component& owner) {
    // The page is hidden by a fill that found nothing; a later fill of the same panel starts from it shown.
    if (const Ref<Object> holder = page.object().parent()) holder->setActive(true);
    page.type = BXConstants::BagItemsType::Material;
    const bool dropped = page.showDropMaterials();
    // Potions do not change the answer: a Mountain run with potions and no material still counts
    // as nothing dropped.
    if (BXGameManager::Instance().gameType == GameType::Mountain) page.showDropProps();
    // Once now and once more when the page has laid out its cells.
    if (scroll) {
        UIEffectManager::Instance().ScrollToTopNoDelay(scroll);
        owner.after(kScrollResetSeconds, [scroll] {
            if (scroll) UIEffectManager::Instance().ScrollToTopNoDelay(scroll);
        });
    }
    return dropped;
}

void BXGameSuccess::checkLastDoubleCoinTime() {
    GDESettingData& record = settings();
    std::string day = record.lastDoubleCoinTime();
    int paid = record.doubleCoinTimes(), ability = record.DoubleAbilityTimes();
    // Works on local copies that are written back whatever the answer, so any change the rule
    // makes to them is kept even on a refusal.
    const bool allowed = rewards::doubleCoinAllowed(day, paid, ability, dm().getMyCurrTime().dayStamp());
    record.lastDoubleCoinTime(day);
    record.doubleCoinTimes(paid);
    record.DoubleAbilityTimes(ability);
    doubleCoinBtn->setActive(allowed && !_paid);
    if (allowed) {
        doubleCoinTimesText->setText(T("doubleCoinTimesLeft") + " " + std::to_string(rewards::kDoubleCoinsADay - paid) +
                                     "/" + std::to_string(rewards::kDoubleCoinsADay));
    }
}

void BXGameSuccess::doubleCoin() {
    if (_paid) return;
    const auto pay = [this] {
        _paid = true;
        doubleCoinBtn->setActive(false);
        // Comes on top of the run's own gold, which is already in the balance: 1280 earned adds
        // 6400 more.
        dm().AddCoin(goldNum * rewards::kDoubleCoinFactor);
    };
    CommitGuard::commitOn(object(), pay);
    WMPopoutController::CreateCoinRewardsPopoutAlert(
        T("YouGetRewards"), (goldNum * rewards::kDoubleCoinFactor).ToString(), WMPopoutController::kDefaultOrder, true,
        PopoutWindowAlertType::ConfrimMessage, {}, "Windows/PopoutCoinRewardConfirmCon");
}

void BXGameSuccess::doubleCoinBtnTapped() {
    stopCountDown();
}

void BXGameSuccess::homeBtnTapped() {
    if (_leaving) return;
    _leaving = true;
    stopCountDown();
    loadScene(kHomeScene);
    BXGameManager::Instance().isShowInteAds = true;
}

void BXGameSuccess::replayBtnTapped() {
    // The countdown's end also comes through here, so a tap at the last moment and the timer
    // cannot both load the battle.
    if (_leaving) return;
    _leaving = true;
    stopCountDown();
    // A refused replay leaves the panel as it was, with its way home.
    if (!replayRun()) _leaving = false;
}

void BXGameSuccess::autoHangBtnTapped() {
    GDESettingData& record = settings();
    record.isAutoHang(!record.isAutoHang());
    autoHangImg->setSprite(autoHangSps[record.isAutoHang() ? 1 : 0]);
    // Switching auto idle off stops a replay that is counting down; on, it starts one.
    CheckInvokeReplay();
}

void BXGameSuccess::CheckInvokeReplay() {
    if (settings().isAutoHang() && !_leaving) {
        startCountDown();
    } else {
        autoCloseText->object().setActive(false);
        stopCountDown();
    }
}

void BXGameSuccess::startCountDown() {
    // Two sequences at once would both lower CDTime and halve the wait.
    stopCountDown();
    CDTime = kReplaySeconds;
    autoCloseText->object().setActive(true);
    autoCloseText->setText(countdownText(CDTime));
    _countDown = run(CountDown());
}

void BXGameSuccess::stopCountDown() {
    _countDown.stop();
}

Sequence BXGameSuccess::CountDown() {
    BXGameManager::Instance().isGamePaused = true;
    if (frameTime().scale > 1) frameTime().scale = 1;
    // Shows 5, 4, 3, 2, 1 and 0, waiting one real second after each but the last, so the replay
    // comes after five seconds whatever the time scale.
    while (true) {
        autoCloseText->setText(countdownText(CDTime));
        if (CDTime < 1) break;
        co_await waitRealSeconds(1);
        --CDTime;
    }
    replayBtnTapped();
}

TW_COMPONENT(BXGameFail) {
    TW_OPERATION(homeBtnTapped);
    TW_OPERATION(replayBtnTapped);
}

void BXGameFail::homeBtnTapped() {
    // A panel on the same object takes the tap, so its _leaving flag and countdown are honoured.
    // Without one the scene is loaded directly.
    if (const Ref<BXGameSuccess> panel = object().get<BXGameSuccess>()) {
        panel->homeBtnTapped();
        return;
    }
    loadScene(kHomeScene);
    BXGameManager::Instance().isShowInteAds = true;
}

void BXGameFail::replayBtnTapped() {
    if (const Ref<BXGameSuccess> panel = object().get<BXGameSuccess>()) {
        panel->replayBtnTapped();
        return;
    }
    replayRun();
}

}  // namespace tw
