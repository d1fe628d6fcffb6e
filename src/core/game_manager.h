#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "core/persistent_singleton.h"
#include "core/translate.h"
#include "engine/text/font.h"
#include "platform/date_time.h"

namespace tw {

class BXGameUIController;
class EHPurchasePanel;
class EHSettingPanel;
class WMPlayerInfoController;
class WMSoundManager;

/// The state that crosses panels and scenes: the edition and its switches, the run being fought, and the modes in which
/// the shared lists are open. None of it is saved. Components read the fields where they act, and keep no copies.
class BXGameManager : public PersistentSingleton<BXGameManager> {
public:
    /// The key's text in the current language, or the key itself. The free function `T` also fills placeholders.
    static std::string T(std::string_view key) { return tw::T(key); }
    static std::string T2(std::string_view key) { return T(key); }
    static std::string GetTranslation(std::string_view key) { return T(key); }
    /// A text that speaks of the player as a ruler: the key's lady's form (the key followed by "_Lady") once the player
    /// has chosen the female sex, the key itself otherwise.
    static std::string TRuler(std::string_view key);

    /// An information box: the translated "Tip" over `message` (already translated), one OK button. `box` is the
    /// template of a box whose picture fits the tip's subject; without one the box has no picture.
    static void createHintPopout(const std::string& message, std::string_view box = {});

    /// Sets up a run from the home scene, before the battle scene loads. `lastMaxPassLevel` is left to the caller.
    void prepareRun(GameType kind, int firstLevel, const Number& coins);
    /// Sets up the same run again after a success.
    void prepareReplay(const Number& coins);
    /// Counts a battle that is being left before it ended, which no result panel will count. A battle whose result
    /// was shown, or no battle at all, counts nothing here.
    void countBattleLeftUnfinished();

    /// Music and effects on or off, from the settings record. The music ignores the effects' volume.
    void UpdateMusicAndSoundState();
    /// The Traditional Chinese font, or none.
    static std::optional<Font> getDefaultFont();
    /// Opens the partner edition's settings panel, the one with the cloud upload, when the scene has one.
    void gotoSettingPanelOrlisk();
    /// Gems ran short: asks whether to visit the store, and opens it on the tab asked for. Without a top bar the box
    /// opens nothing.
    void goToStore(Ref<WMPlayerInfoController> playerInfoController, bool showTab2, bool showTab3);
    void goToStoreWithoutPopoutWindow(Ref<WMPlayerInfoController> playerInfoController, bool showTab2, bool showTab3);
    /// Asks the player to upload the cloud save from the home screen's settings.
    void popUpploadingMessage();
    /// The announcement of this version's changes.
    void popVersionContent();

    // The edition

    ChannelType channelType = ChannelType::GP;
    /// The publisher's build, which never asks for a rating.
    bool isOfficialParvoVersion = false;
    /// The build of the partner edition that skips the partner's login, restore and payment.
    bool isTapTapVersion = false;
    bool isHideToApple = false;
    bool useByteDance = true;

    // Feature switches

    bool isDebug = false;
    bool DEBUG_NOT_CONSUME_MP = false;
    bool DEBUG_GODLIKE = false;
    bool DEBUG_UNLOCK_ALL_CAREER = false;
    bool DEBUG_DISABLE_VIP = true;
    bool DEBUG_DISABLE_PURCHASE = true;
    /// The store shows three novice gifts instead of one.
    bool DEBUG_SHOW_GIFT = true;
    /// No interstitial ads.
    bool DEBUG_HIDE_ADS = false;
    /// Novice gifts are shown without equipment.
    bool DEBUG_HIDE_EQUIP = false;
    bool DEBUG_GP_LOGIN_BEFORE_GAME = true;
    /// The automatic language follows the device; otherwise it is English.
    bool DEBUG_CN_VERSION = true;
    bool DEBUG_SKIP_INTRO = false;
    /// Rewarded ads count as ready, and the host's payment is refused.
    bool DEBUG_SKIP_ADS_AND_PAY = false;
    /// Traditional Chinese gets its own font.
    bool DEBUG_ENABLE_TCN = true;
    /// The automatic language is Traditional Chinese.
    bool DEBUG_TEST_TCN = false;
    bool DEBUG_ENABLE_SHARE = true;
    /// A rebirth keeps six knights instead of three.
    bool DEBUG_KEEP_SIX_KNIGHT = false;
    bool DEBUG_ENBLE_PAY = true;
    bool DEBUG_SHOW_INVITE = true;

    // The run

    GameType gameType = GameType::Normal;
    int startLevel = 0;
    int currentLevel = 0;
    /// The best passed level, and the player's coins, when the run was entered.
    int lastMaxPassLevel = 0;
    Number gameStartGoldNum;
    /// How many of each material have dropped.
    std::vector<int> dropMaterials;
    int freeCoinGetTimes = 0;
    /// Multiplies the gold of a kill: 2 with the subscription.
    float goldRate = 1;

    // The battle

    /// From the battle's set-up until the home scene starts.
    bool isGaming = false;
    /// By a panel laid over the battle.
    bool isGamePaused = false;
    /// Pauses the battle for an overlay laid over it (the settings, the store, the potions, an offer, the powers, the
    /// back key's box). Each overlay that paused it is kept in mind while it is up, since they may stand one over
    /// another and close in any order.
    void pauseGameFor(const Ref<Object>& overlay);
    /// The overlay is closing and pauses no more.
    void releasePause(const Object& overlay);
    /// Whether an overlay that paused the game is still up: a closer's resume then leaves the game paused, so that
    /// nothing goes on or ends beneath it.
    bool pausedByOverlay();
    /// A new battle scene has none up yet: those of the scene it replaces go with that scene, perhaps not at once.
    void forgetPausingOverlays();
    bool isGameFinished = false;
    /// The battle waits for the opening tutorial.
    bool isIntroProgess = false;
    /// A potion is picked and waits for its target.
    bool isUsingPotion = false;
    bool canRevive = true;
    bool enableSpeedMode = false;
    // Traits of the knights who still stand.
    bool showEnemyState = false;
    bool openAllBonus = false;
    bool alwaysGoodEvent = false;

    // Why the knight list or the bag is open

    bool isSelectKnight = false;
    KnightSelectType knightSelectType = KnightSelectType::NewClass;
    /// The seat being filled.
    int currentHeroTeamIndex = 0;
    BXConstants::MineType currentMineType = BXConstants::MineType::WoodMine;
    bool isHireKnignt = false;
    /// The tavern slot being hired.
    int currentEmployerIndex = 0;
    bool isFromKnightManagerPanel = false;
    bool isQuickSellItems = false;
    bool isStrengthenEquip = false;
    bool isBuyItemsFromStore = false;
    bool isSellItemsFromStore = false;

    // Ads

    /// What the ad being shown pays for.
    AdsRewardType type = AdsRewardType::REVIVE;
    /// The index of the gem button whose ad is being shown.
    int watchAdsType = 0;
    Number rewardNum;
    /// The player has come home from a battle, so an interstitial may be due.
    bool isShowInteAds = false;
    /// Checks for an interstitial that showed none.
    int battleTimes = 0;

    // The partner's account

    bool isKTLogin = false;
    bool isChangeKTAccount = false;
    std::string lastKTLoginAccount;
    /// No scene change may cut the upload short.
    bool isUploadingKTData = false;

    // This launch

    /// These two turn true once the first sign-in, and the ad module's set-up, have run.
    bool isFirstTimeEnterGame = false;
    bool isFirstTimeInitAds = false;
    bool isFirstTimePopExit = false;
    bool showPopoutHome = false;
    DateTime deviceStartTime;
    /// Seconds of game time since the manager started, and the same in whole seconds.
    float runTime = 0;
    int deviceUseTime = 0;

    Ref<WMSoundManager> audioManager;
    // These belong to their scenes and die with them: test before use.
    Ref<BXGameUIController> GameUiController;
    Ref<EHPurchasePanel> inPurchaseStorePanelIOS;
    Ref<EHPurchasePanel> inPurchaseStorePanelGP;
    Ref<EHPurchasePanel> inPurchaseStorePanelOfficial;
    Ref<EHPurchasePanel> inPurchaseStorePanelAdsOnly;
    Ref<EHSettingPanel> settingPanelOrlisk;

private:
    std::vector<Ref<Object>> _pausingOverlays;
    /// The sound manager is made here, so that a scene that starts in the same frame can already ask for music.
    void wake() override;
    void start() override;
    void update() override;
};

}  // namespace tw
