#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class EHBasicRedDotController;

class BXHeroSelect;
class EHChapterSelect;
class EHRidePanel;
class Image;
class ScrollView;
class Text;

/// One block of ten levels in the level select; a tap starts a run at its first level.
class EHSingleLevelItem : public Component {
public:
    Ref<Text> levelText;
    int startLv = 1;
    Ref<Object> lockImg;
    /// Marks the block that holds the best level.
    Ref<Object> selectedGo;
    bool isLevelLocked = false;
    Ref<Image> bgImage;
    std::array<Sprite, 2> bgSprites;

    void initSingleLevelItem();
    void levelBtnTapped();
    void creatRandomEnemyByLevel() {}
};

/// A boss portrait that stays the same for a given unlocked chapter, on every device.
class RandomBoss : public Component {
public:
    std::vector<Sprite> sps;

    void randomBoss();

private:
    void start() override { randomBoss(); }
};

/// The home scene's panel from which a normal run starts: one page of a hundred levels as ten blocks, the best level,
/// the page's chapter, and the way to the chapter panel.
class BXLevelSelect : public Component {
public:
    int currentIndex = 0;
    /// The battle team, refreshed at each opening.
    Ref<BXHeroSelect> heroSelect;
    int currentMaxLv = 0;
    Ref<Object> content;
    /// Top to bottom: the first holds the page's highest ten levels.
    std::vector<Ref<EHSingleLevelItem>> levelItems;
    Ref<ScrollView> scrollbar;
    int levelNum = 10;
    Ref<Text> hintText;
    Ref<EHChapterSelect> chapterSelect;
    Ref<Text> currChapterText;
    Ref<Text> chapterTitleText;
    Ref<Text> chapterTitleNameText;
    Ref<Object> rideBtn;
    /// The ride panel, dropped in by the ride button.
    Ref<EHRidePanel> ridePanel;
    Ref<Object> hintTrans;
    Ref<Text> currentMaxLvtext;
    Ref<Text> bossLvText;
    /// The best-level marker, placed beside the block that holds the best level.
    Ref<Object> bestLevelMarker;
    /// The tavern, opened from here to hire a first knight.
    Ref<Object> HirePanel;
    /// The panel's badge, on its team button: an empty seat could be filled.
    Ref<EHBasicRedDotController> reddotController;

    /// The whole opening: shows the panel, fills it and scrolls to the best level.
    void openLevelSelect();
    void initLevelSelect();
    void initLevelSelectByIndex(int index);
    void levelBtnTapped(int index);
    void resetScollViewPosition(float time);
    /// The first level of lv's ten-level block.
    static int getLevel(int lv);
    void currentStart();
    void closeBtnTapped();
    void chapterSelectBtnTapped();
    void rideBtnTapped();
    /// Asks the home to redraw its level progress, after a ride moved the best level.
    void refreshProgress();
    void HireBtnTapped();

private:
    void onLoaded() override;
    Sequence IEResetScollViewPosition(float time);

    /// The page last asked for, which a refused one falls back from.
    int _askedIndex = 0;
};

}  // namespace tw
