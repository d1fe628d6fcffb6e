#pragma once

#include <array>

#include "core/number.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class EHPageController;
class Image;
class ScrollView;
class Text;

/// The panel that ends every run, won or lost: the gold it earned, the materials that dropped, the level reached and a
/// new best, five times the gold for a video, and the ways home or into the next run. With auto idle a normal run
/// replays by itself after five seconds.
class BXGameSuccess : public Component {
public:
    static constexpr int kReplaySeconds = 5;

    Ref<Text> goldText;
    Ref<Text> fiveGoldText;
    Number goldNum;
    Ref<Object> doubleCoinBtn;
    Ref<Button> retryBtn;
    Ref<Image> autoHangImg;
    std::array<Sprite, 2> autoHangSps;
    Ref<Text> currPassLvText;
    Ref<Text> maxPassLvText;
    Ref<Object> newBest;
    /// The drop page: the run's materials, a Hut run's oathstones and a Mountain run's potions.
    Ref<EHPageController> pageController;
    Ref<ScrollView> scrollRect;
    Ref<Text> autoCloseText;
    int CDTime = 0;
    Ref<Text> failHintText;
    Ref<Object> bonusBGTrans;
    Ref<Text> doubleCoinTimesText;
    /// The part of the 5x-gold button that wobbles.
    Ref<Object> doubleCoinTrans;
    /// The title, which names the dungeon after a Hut or Mountain run.
    Ref<Text> hutTitleText;

    /// The panel being shown in the battle scene, which a 5x-gold reward pays on.
    static Ref<BXGameSuccess> showing();

    void initGameSuccessPanel(Number goldGot);
    /// Pays five times the run's gold, once.
    void doubleCoin();
    /// The 5x-gold button: no replay may cut the video short.
    void doubleCoinBtnTapped();
    void homeBtnTapped();
    void replayBtnTapped();
    void autoHangBtnTapped();
    void CheckInvokeReplay();
    /// Wobbles the 5x-gold button every 1.8 s while the panel shows.
    void playDoubleCoinAnim();
    /// One of the Hut's oathstones, each as likely.
    static int getHutDropItemId();

private:
    void onDestroy() override;
    /// Its sequences stop with it.
    void onDisable() override { _wobbling = false; }
    void startCountDown();
    void stopCountDown();
    void checkLastDoubleCoinTime();
    void refreshHutBgAndTitle();
    void payHutReward();
    void showDrops();
    Sequence CountDown();
    Sequence IEPlayDoubleCoin();

    SequenceHandle _countDown;
    bool _paid = false;
    bool _leaving = false;
    bool _wobbling = false;
};

/// The fail layer's own two buttons.
class BXGameFail : public Component {
public:
    void homeBtnTapped();
    void replayBtnTapped();
};

/// Fills a result panel's drop page with the run's materials and, after a Mountain run, grants and shows its potions;
/// scrolls the page to its top now and once more a second later, on `owner`'s time. Answers whether a material
/// dropped: otherwise the page is hidden.
bool showRunDrops(EHPageController& page, const Ref<ScrollView>& scroll, Component& owner);
/// Shows a result layer as the battle ends the run, filled with the run's gold.
void showRunResult(Ref<Object> layer);
/// A defeat: the revive offer when the run may have one, else the fail layer.
void showRunDefeat(Ref<Object> failLayer);
/// Gold a run earned: never below zero.
Number goldGotInRun();
/// Sets up the same run again, with the subscriber's double gold, and loads the battle. A dungeon run needs an entry
/// left today and passes the dungeon's own checks; a refusal is toasted. Answers whether the battle is loading.
bool replayRun();

}  // namespace tw
