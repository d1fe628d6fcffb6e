#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleManager;
class Image;
class Text;

/// The battle's control strip: auto battle, the three battle speeds and the countdown of the boost time that unlocks
/// the faster ones. The choices live in the settings record, so the next battle starts with them.
class BXGameUIController : public Component {
public:
    static constexpr int kSpeeds = 3;
    static constexpr float kTimeScales[kSpeeds] = {1.2f, 2.0f, 3.0f};
    /// Seconds of boost that an ad or a bonus chest grants.
    static constexpr float kBoostSeconds = 600;

    Ref<Text> autoBattleText;
    Ref<Image> imgSpeed;
    /// The speed button's face for each speed, and for speeds 0 and 1 while the top speed is locked.
    std::vector<Sprite> spsSpeed;
    std::vector<Sprite> spsSpeedNoVip;
    Ref<Text> speedText;
    Ref<Text> speed3ModeLeftTimeText;
    /// The countdown's holder; the text itself when there is none.
    Ref<Object> speed3ModeLeftTime;
    Ref<Object> autoBattleHint;
    Ref<Object> autoOnSign;
    /// The auto button's padlock and the level that opens it, over its label while it is locked.
    Ref<Object> autoLock;
    Ref<Text> autoLockLevel;
    /// The same for the speed button while its top speed is closed: the padlock, the speed on the greyed plate and
    /// the level that opens it.
    Ref<Object> speedLock;
    Ref<Text> speedLockLabel;
    Ref<Text> speedLockLevel;
    /// The page that sells the boost for an ad, and the page that tells of the subscription.
    Ref<Object> adsPage;
    Ref<Object> VIPInfoPage;
    /// What stands still while the fight is paused: while a wave is being fought and whatever overlay paused it is
    /// up, the time of the field, its effects, the turn strip and the rest of the fight is held, so that nothing
    /// under way (a blow, a skill's hits, a fallen unit's wait) lands or ends the battle beneath it.
    std::vector<Ref<Object>> heldWhilePaused;
    /// The panels that end a run: once one has come in, what is beneath it moves only for show, and is held too
    /// until it starts to leave.
    std::vector<Ref<Object>> resultPanels;
    Ref<BXBattleManager> _battleManager;
    /// Shown only in debug mode.
    Ref<Object> debugPanel;
    std::vector<Ref<Object>> debugObjs;

    int currentSpeed = 0;

    /// hh:mm:ss of whole seconds, never below zero.
    static std::string boostText(float seconds);
    static bool isAutoBattleUnlocked();
    /// Past level 50 or reborn: speed x2 needs no boost time.
    static bool isAdvanced();

    void refreshSpeedBtn();
    void normalSpeedBtnTapped();
    void twoSpeedBtnTapped();
    void threeSpeedBtnTapped();
    void speedBtnTapped();
    void autoBattleBtnTapped();
    void SwitchAuto(bool t);
    void WatchBattleSpeedSuccess();
    void enableSpeed3ModeSuccess();
    void purchaseVipSuccess();
    void CloseVipPage();
    void AdsBtnTapped();
    void BuyVipBtnTapped();
    void CloseVipInfoPage();
    void homeBtnTapped();
    void debugBtnTapped();
    void quickPass1LvBtnTapped();
    void quickPass3LvBtnTapped();
    void quickPass10LvBtnTapped();
    void quickPass9LvBtnTapped();

private:
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void applySpeed(int speed);
    /// Holds the fight's time while a wave being fought is paused or a result panel stands, and lets it go once
    /// neither is.
    void holdTimeUnderPanels();
    /// The offer's page or the subscription's page closes: the fight goes on unless an overlay still pauses it (the
    /// offer's page, under the subscription's).
    static void resumeAfter(const Ref<Object>& page);
    void clearCountdown(bool shown);
    void labelAutoButton();
    void quickPass(int extraLevels);
    /// The battle-speed ad, through the ad buttons of this object.
    void watchSpeedAd();

    bool _holding = false;
};

}  // namespace tw
