/*
 * Keeps the state that scenes and panels share, and offers the boxes, sound switches and store
 * openings that many of them call. On waking, the one surviving instance makes the sound manager
 * and applies the settings to it; each frame it then delivers cloud answers and advances the play
 * clock. A run is set up by prepareRun, which ends in prepareReplay, so a repeat resets just the
 * part that belongs to one attempt. Pausing combines a flag with a list of overlays: closers take
 * their overlay off the list, then ask whether another still holds the game.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "platform/cloud_backend.h"

#include "core/constants.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/layout/template.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "state/records/player.h"
#include "state/records/settings.h"
#include "ui/panels/ui_effect_manager.h"
#include "ui/popouts/wm_popout_controller.h"
#include "ui/settings/eh_save_manager.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/settings/shared_records.h"
#include "ui/sound/wm_sound_manager.h"
#include "ui/topbar/wm_player_info_controller.h"

namespace tw {

TW_COMPONENT(BXGameManager) {
    TW_FIELD(channelType);
    TW_FIELD(isOfficialParvoVersion);
    TW_FIELD(isTapTapVersion);
    TW_FIELD(isHideToApple);
    TW_FIELD(useByteDance);
    TW_FIELD(isDebug);
    TW_FIELD(DEBUG_NOT_CONSUME_MP);
    TW_FIELD(DEBUG_GODLIKE);
    TW_FIELD(DEBUG_UNLOCK_ALL_CAREER);
    TW_FIELD(DEBUG_DISABLE_VIP);
    TW_FIELD(DEBUG_DISABLE_PURCHASE);
    TW_FIELD(DEBUG_SHOW_GIFT);
    TW_FIELD(DEBUG_HIDE_ADS);
    TW_FIELD(DEBUG_HIDE_EQUIP);
    TW_FIELD(DEBUG_GP_LOGIN_BEFORE_GAME);
    TW_FIELD(DEBUG_CN_VERSION);
    TW_FIELD(DEBUG_SKIP_INTRO);
    TW_FIELD(DEBUG_SKIP_ADS_AND_PAY);
    TW_FIELD(DEBUG_ENABLE_TCN);
    TW_FIELD(DEBUG_TEST_TCN);
    TW_FIELD(DEBUG_ENABLE_SHARE);
    TW_FIELD(DEBUG_KEEP_SIX_KNIGHT);
    TW_FIELD(DEBUG_ENBLE_PAY);
    TW_FIELD(DEBUG_SHOW_INVITE);
}

namespace {

constexpr char kSoundTemplate[] = "Music/bgm";
constexpr char kTraditionalFont[] = "Font/font_cnt";

}  // namespace

// A null overlay still pauses but is not listed, so pausedByOverlay will not report it. Pausing
// twice for the same overlay lists it once, and a single release is enough.
void BXGameManager::pauseGameFor(const Ref<Object>& overlay) {
    isGamePaused = true;
    if (overlay && std::ranges::find(_pausingOverlays, overlay) == _pausingOverlays.end())
        _pausingOverlays.push_back(overlay);
}

// Takes the overlay off the list but leaves isGamePaused set; resuming is the caller's step, after
// asking pausedByOverlay.
void BXGameManager::releasePause(const Object& overlay) {
    std::erase_if(_pausingOverlays, [&overlay](const Ref<Object>& held) { return held.get() == &overlay; });
}

void BXGameManager::forgetPausingOverlays() {
    _pausingOverlays.clear();
}

bool BXGameManager::pausedByOverlay() {
    // An overlay that went away by another way than its closer's (with its scene, or hidden) pauses no more either.
    std::erase_if(_pausingOverlays, [](const Ref<Object>& held) { return !held || !held->activeInHierarchy(); });
    return !_pausingOverlays.empty();
}

void BXGameManager::wake() {
    PersistentSingleton::wake();
    // A duplicate that is not the kept instance stops here, or it would make a second sound
    // manager.
    if (!isInstance()) return;
    // Without the template audioManager stays null, which UpdateMusicAndSoundState allows for.
    if (templateExists(kSoundTemplate)) audioManager = instantiate(kSoundTemplate, object())->get<WMSoundManager>();
    UpdateMusicAndSoundState();
}

void BXGameManager::start() {
    service<Device>().setKeepAwake(true);
    deviceStartTime = localNow();
}

void BXGameManager::createHintPopout(const std::string& message, std::string_view box) {
    if (box.empty()) {
        WMPopoutController::CreatePopoutAlert(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                              PopoutWindowAlertType::ConfrimMessage, {}, "con");
        return;
    }
    WMPopoutController::CreatePopoutAlertByFile(T("Tip"), message, WMPopoutController::kDefaultOrder, true,
                                                PopoutWindowAlertType::ConfrimMessage, {}, box);
}

void BXGameManager::UpdateMusicAndSoundState() {
    const RecordRef<GDESettingData> settings = settingsRecord();
    if (audioManager && audioManager->audioSource) {
        // Effects are muted through the listener's volume below. Without this flag, switching
        // effects off would silence the music too.
        audioManager->audioSource->ignoreListenerVolume = true;
        audioManager->audioSource->volume = settings->isMusicOn() ? 1.0f : 0.0f;
    }
    service<Audio>().listenerVolume = settings->isSoundEffectOn() ? 1.0f : 0.0f;
}

std::optional<Font> BXGameManager::getDefaultFont() {
    // Loaded at the first call and kept for the life of the process; a failed load is kept as well
    // and not tried again.
    static const std::optional<Font> font = Font::load(kTraditionalFont);
    return font;
}

// Without a page of its own for the partner, the scene's settings page serves: its account page holds the cloud upload.
void BXGameManager::gotoSettingPanelOrlisk() {
    Ref<EHSettingPanel> page = settingPanelOrlisk;
    if (!page) {
        // The loop does not stop at a match, so the last page with an EHSaveManager wins. The find
        // is not stored in settingPanelOrlisk, so the next call searches again.
        for (const Ref<EHSettingPanel>& candidate : scenes().findAll<EHSettingPanel>(Search::All)) {
            if (candidate->object().get<EHSaveManager>()) page = candidate;
        }
    }
    if (!page) return;
    const Ref<Object> panel(page->object());
    panel->setScale(1);
    UIEffectManager::Instance().showAnimFadeIn(panel);
    page->initSettingPanel();
    if (const Ref<EHSaveManager> cloud = panel->get<EHSaveManager>()) cloud->accountSettingBtnTapped();
}

void BXGameManager::goToStore(Ref<WMPlayerInfoController> playerInfoController, bool showTab2, bool showTab3) {
    // The top bar is tested when the player answers, not when the box opens, because it may have
    // gone with its scene in between.
    WMPopoutController::CreatePopoutAlert(
        T("Tip"), T("C7ShareText17"), WMPopoutController::kDefaultOrder, true, PopoutWindowAlertType::ConfrimOrCancel,
        [playerInfoController, showTab2, showTab3](WMPopoutController&, PopoutWindowAlertActionType action) {
            if (action == PopoutWindowAlertActionType::OnConfirm && playerInfoController)
                playerInfoController->inPurchaseStoreBtnTapped(showTab2, showTab3);
        },
        "con");
}

void BXGameManager::goToStoreWithoutPopoutWindow(Ref<WMPlayerInfoController> playerInfoController, bool showTab2,
                                                 bool showTab3) {
    if (playerInfoController) playerInfoController->inPurchaseStoreBtnTapped(showTab2, showTab3);
}

void BXGameManager::popUpploadingMessage() {
    // The Chinese sentence is itself the key, so a language without an entry for it shows the
    // sentence as it stands.
    WMPopoutController::CreatePopoutMessage(T("请到主页的设置页面中上传云存档"));
}

void BXGameManager::popVersionContent() {
    // Marked as shown before the box opens, so the mark does not depend on how the box is closed.
    settingsRecord()->FirstTimeShowVersionContent201901(1);
    // The notes only tell; one button closes them.
    WMPopoutController::CreateAnnoucePopout("PopoutConfirmConLongNewVersion1", T("VersionNotes"), "",
                                            WMPopoutController::kDefaultOrder, true,
                                            PopoutWindowAlertType::ConfrimMessage, {});
}

void BXGameManager::update() {
    // Cloud answers are delivered here, once a frame, to whichever page asked.
    if (CloudBackend* cloud = Services::current().find<CloudBackend>()) cloud->pump();
    runTime += frameTime().delta;
    // Recomputed from the running total rather than added up, so fractions are not lost: 59.9
    // seconds gives 59.
    deviceUseTime = truncateToInt(runTime);
}

// startLevel must be set before prepareReplay copies it into currentLevel. With firstLevel 30, a
// run that has climbed to 34 goes back to 30 on a replay, while freeCoinGetTimes carries on, being
// cleared only here.
void BXGameManager::prepareRun(GameType kind, int firstLevel, const Number& coins) {
    gameType = kind;
    startLevel = firstLevel;
    freeCoinGetTimes = 0;
    prepareReplay(coins);
}

std::string BXGameManager::TRuler(std::string_view key) {
    constexpr int kFemale = 2;
    const RecordRef<GDEPlayerData> player = playerRecord();
    // Before a player record exists the plain key is used. For the female sex "Greeting" becomes
    // "Greeting_Lady"; if that entry is missing, the suffixed key itself appears, so a key passed
    // here needs both entries.
    if (!player || player->sex() != kFemale) return T(key);
    return T(std::string(key) + "_Lady");
}

void BXGameManager::countBattleLeftUnfinished() {
    if (!isGaming || isGameFinished) return;
    const RecordRef<GDESettingData> settings = settingsRecord();
    // This is the saved count in the settings record, not the manager's own battleTimes, which
    // counts checks for ads.
    if (settings) settings->battleTimes(settings->battleTimes() + 1);
    // Counted once, however the battle is then left.
    isGameFinished = true;
}

void BXGameManager::prepareReplay(const Number& coins) {
    gameStartGoldNum = coins;
    isGameFinished = false;
    // Sizes the list as well as clearing it, giving one zero for each material type.
    dropMaterials.assign(BXConstants::materialTypeNum, 0);
    currentLevel = startLevel;
}

}  // namespace tw
