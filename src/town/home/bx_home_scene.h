#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXLevelSelect;
class Button;
class Image;
class ScrollView;
class Text;
class EHSingleLock;
class WMDialogManager;
class WMPopoutIntro;
class GDEPlayerData;
class EHBasicRedDotController;
class EHSharePanel;
class EHSignUpPanel;
class EHFieldPanel;
class EHSkillTemple;

/// The castle screen: it draws the kingdom's status, keeps the locks and the bottom tabs, opens the features and runs
/// the day's reset of the ad and summon counters. Its redraws only read the records, so any panel may call them.
class BXHomeScene : public Component {
public:
    Sprite defaultBtn;
    Sprite selectBtn;
    Ref<Button> leagueBtn;
    Ref<Button> storeBtn;
    Ref<Button> dispatchBtn;
    Ref<Button> forgeBtn;
    /// The forge that the forge tab and building open.
    Ref<Object> forgePanel;
    Ref<Object> storePanel;
    Ref<Button> taskBtn;
    Ref<WMDialogManager> dialogManager;
    Ref<WMPopoutIntro> popoutIntro;
    Ref<Object> debugConsoleObj;
    std::vector<Ref<Object>> debugObjs;
    Ref<Object> leaguePanel;

    Ref<Text> kingdomNamePart1;
    Ref<Text> kingdomLv;
    Ref<Text> kingdomTitle;
    Ref<Object> kingdomProgess;
    Ref<Object> kindomAnim;
    Ref<Image> kindomImg;
    std::vector<Sprite> kindomSps;
    Ref<Text> lvProgressText;
    Ref<Object> lvForeImg;
    Ref<Text> mainCastleLvText;
    Ref<Text> knightNumText;
    std::vector<Ref<EHSingleLock>> singleLocks;
    Ref<Object> leftArrow;
    Ref<Object> rightArrow;
    Ref<ScrollView> homeSceneScrollRect;
    Ref<Object> startGame_arrow;
    Ref<Object> guideActiveSign;
    Ref<Object> newbieBtn;
    /// Every badge of the home screen, checked in this order.
    std::vector<Ref<EHBasicRedDotController>> reddotsController;
    Ref<EHSharePanel> sharePanel;
    Ref<Object> signUpPanel;
    /// The field beyond the walls, which the field building opens.
    Ref<EHFieldPanel> fieldPanel;

    // The rewarded-ad buttons, the subscription badge and the newbie gift.
    Ref<Button> watchAdsBtn;
    Ref<Button> watchAdsCoinBtn;
    Ref<Text> watchAdsCDTimeText;
    Ref<Text> watchAdsCoinCDTimeText;
    Ref<Text> watchAdsCoinText;
    /// Seconds until a button is ready again; −1 when it is.
    float remainT = -1;
    float remainTCoin = -1;
    Ref<Object> VIP_FLAG;
    Ref<Object> freeNoviceBtn;
    Ref<Object> doubleCoinIOS;
    Ref<Object> doubleCoinGP;
    Ref<Object> doubleCoinOfficial;
    Ref<Object> doubleCoinAdsOnly;
    int _adsFail = 0;
    Ref<EHSkillTemple> templePanel;

    /// The component of the loaded home scene, or none.
    static Ref<BXHomeScene> Instance() { return s_instance; }

    // Redraws
    void RefreshState();
    void KnightsNumberChanged();
    void refreshKnightsNum() { KnightsNumberChanged(); }
    void refreshHomeInfo();
    void refreshKindomName();
    void refreshLevelProgressBar();
    void refreshMainCastle();
    void refreshRedDots();
    /// The padlocks on the forge and jobs tabs, which open at the second kingdom level.
    void refreshTabLocks();
    void refreshAllLockState();
    void checkGuideActiveSignState();
    void checkMapMove();
    void refreshHintArrows();
    void RefreshDebug();

    // Buttons
    void GameStartBtnTapped();
    void LeagueBtnTapped();
    void storeBtnTappped();
    void ForgeBtnTapped();
    void dispatchBtnTapped();
    void targetBtnTapped();
    void signUpBtnTappped();
    void fieldBtnTappped();
    void wakeBtnTapped();
    void promoteBtnTapped();
    void skillTempleBtnTapped();
    void openSkillTemple();
    void FutureBtn1Tapped();
    void CityBtnTapped() { popWillOpenMsg(); }
    void NeightbourBtnTapped() { popWillOpenMsg(); }
    void MineBtnTapped();
    void OnRebornScrollMove();
    void MoveToRelicStorePos();
    void enbaleLeagueBtn();

    // Rewarded adverts, the subscription and the newbie gift
    bool checkWatchVideoBtn();
    bool checkWatchVideoCoinBtn();
    /// Asks for the gem or the coin advert; the ad module pays it and calls the matching check back.
    void watchAdsForGemBtnTapped();
    void watchAdsForCoinBtnTapped();
    void checkUserSubscribeState();
    void refreshUserSubscribeState();
    bool RefreshNoviceBtn();
    void OpenNovicePackGift();
    /// The newbie gift pays once the player has passed this level.
    static constexpr int kNoviceGiftLevel = 5;
    /// Whether the newbie gift would pay now: it has not been taken and its level has been passed.
    static bool noviceGiftClaimable();
    void checkInteAds();
    void showInterstitialAds();
    void refreshDoubleCoin();
    void popOutMsg(std::string msg);

    // Start-up steps
    void checkVersion();
    /// The partner edition's own new-version gift; the general one follows at the same start.
    void checkOrliskVersion();
    void checkAllVersion();
    void checkLoginDays();

    // Rules, apart from the screen
    static std::string getKindomTitleByLv(int lv, bool showLv);
    /// The share of the next kingdom level earned, best − 20 × k over 20, capped at 1 but not floored.
    static float kingdomProgress(int kingdomLv, int bestLevel);
    /// Progress through the chapter, within the dimension's level cap, in [0, 1].
    static float chapterProgress(int dimension, int chapter, int maxPassLevel);
    /// Clears the day's ad and summon counters when the local date differs from the stored one, either way. Answers
    /// whether it did.
    static bool dailyReset(GDEPlayerData& player, const std::string& today);
    /// The new-version gift: 500 gems, and the fund's rewards taken when it was bought.
    static int versionCompensation();
    /// The first of the ten levels that hold the best passed level.
    static int firstLevelOfBlock(int maxPassLevel);

private:
    void wake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Lights the chosen bottom tab and puts out the others.
    void showTab(const Ref<Button>& selected);
    /// The panel that a bottom tab opens.
    Ref<Object> panelOfTab(const Ref<Button>& tab) const;
    /// Puts the chosen tab out once the panel it opened has closed, however it closed.
    void followTabPanel();
    /// Reads the level select's backdrop ahead while the home is what is looked at, and lets go of it while another
    /// panel covers the home.
    void followLevelSelectBackdrop();
    /// Whether a panel other than the level select is shown over the home, with the level select closed.
    bool panelOverHome();
    /// The countdowns of the two ad buttons, once a frame.
    void countDownAdButtons(float seconds);
    void refreshCoinAdAmount();
    Sequence IEShowInterstitial();
    void popWillOpenMsg();
    Sequence IEEnableLeagueBtn();
    /// Once no dialog, spotlight or panel is up, opens the kingdom profile and moves the kingdom level.
    Sequence IAutoUpgrade();

    static inline Ref<BXHomeScene> s_instance;
    bool _backdropPrepared = false;
    Ref<BXLevelSelect> _levelSelect;
    /// The panels shown over the home, and the frame from which they covered it.
    std::vector<Ref<Object>> _covering;
    std::optional<long> _coveredSince;
    Ref<Button> _chosenTab;
    /// Whether the chosen tab's panel has been open since it was chosen: a refused tap opens none.
    bool _chosenTabOpened = false;
};

}  // namespace tw
