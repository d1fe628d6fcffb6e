#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/number.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class EHPageController;
class Image;
class ScrollView;
class Text;
class EHHomeUIController;
class EHTutsController;
class WMDialogsManager;

/// The dimension boss's entry on the home screen, shown once the best level has reached the end of the unlocked
/// chapter. Its opening dialog plays before the first fight against each boss.
class EHDimensionBoss : public Component {
public:
    static constexpr int kChapterLevels = 500;
    static constexpr int kBossRunLevel = 100;
    static constexpr char kDialogFlagPrefix[] = "DIAL_BOSS_START_";
    /// Set once the entry of the first boss has been pointed out.
    static constexpr char kFirstBossTutFlag[] = "TUT_DIMENSION_BOSS";

    Ref<EHHomeUIController> uiController;
    Ref<WMDialogsManager> dialogsManager;
    Ref<EHTutsController> tutsController;

    /// Whether the boss of the unlocked chapter can be fought.
    static bool bossAvailable(int newBestLevel, int unlockedChapter);
    static std::string dialogFlagKey(int bossIndex) { return kDialogFlagPrefix + std::to_string(bossIndex); }

    void BossBtnTapped();
    void showDiaBoss(int bossIndex);
    void enterGame();
    /// Plays the unlocked chapter's end dialog, then calls `onDone`. Without dialogs it calls `onDone` at once.
    void showEndDia(std::function<void()> onDone);

private:
    void start() override;
    /// Points out the first boss's entry once, when no story, lesson, box or panel holds the screen.
    Sequence IEPointOutFirstBoss();
};

/// Reports the dimension to the partner edition's host when the home starts, and hands the back key the overlay that
/// covers the screen while the partner edition uploads before it exits.
class EHCrossDimensionSubmitt : public Component {
public:
    Ref<Object> loadingPanel;

private:
    void start() override;
};

/// The result of a dimension-boss fight: the gold the run earned, five times that for a video, and on a victory the
/// chapter it opened. A victory raises the dimension and the unlocked chapter by one each.
class EHBossGameSuccess : public Component {
public:
    static constexpr int kDailyDoubleCoin = 5;
    static constexpr int kBossNames = 7;
    static constexpr float kHintSeconds = 1;
    static constexpr int kHintEveryTicks = 3;
    static constexpr int kHints = 6;

    /// Set by the layout: which of the two layers this is.
    bool isSuccessLayer = true;
    Ref<Text> goldText;
    Ref<Text> fiveGoldText;
    Number goldNum;
    Ref<Object> doubleCoinBtn;
    float countDownTime = 0;
    Ref<Text> failHintText;
    int failCountDown = 0;
    Ref<Text> doubleCoinTimesText;
    Ref<Image> resImg;
    /// Victory in English, Simplified and Traditional Chinese, then defeat in the same three.
    std::array<Sprite, 6> resSps;
    Ref<Text> currChapterText;
    Ref<Text> enableNextChapter;
    /// The drop page with the materials the boss dropped, and what shows instead when none did.
    Ref<EHPageController> pageController;
    Ref<ScrollView> scrollRect;
    Ref<Object> bonusBGTrans;

    void initGameSuccessPanel(Number goldGot, bool success);
    void doubleCoin();
    void homeBtnTapped();

private:
    void update() override;
    void showFailHintText();
    bool _paid = false;
};

}  // namespace tw
