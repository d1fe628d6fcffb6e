#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "goals/red_dots.h"

namespace tw {

class Image;
class ScrollView;
class Text;
class EHJobsPanel;

/// One job row's badge: its gold has reached the cap.
class EHRedDotSingleJob : public EHBasicRedDotController {
public:
    BXConstants::JobsType jobsType = BXConstants::JobsType::JobsType1;
    void CheckRedDot() override;
};

/// The jobs tab's badge: credits every job, then shows when any job is full.
class EHRedDotJobs : public EHBasicRedDotController {
public:
    /// The panel whose rows are credited; the loaded home's when not set.
    Ref<EHJobsPanel> jobsPanel;
    void CheckRedDot() override;
};

/// One gold job: it earns a fixed amount per tick of the device clock, whether the game runs or not, up to a cap
/// that grows with its level.
class EHSingleJob : public Component {
public:
    BXConstants::JobsType jobsType = BXConstants::JobsType::JobsType1;
    int jobUnlockLv = 0;
    int goldNumAddDuration = 10;
    int unlockPrice = 50;
    Number upgradePrice = Number(1000);
    Number goldNumAddPerTime;
    Number goldMaxNum;
    Number goldCurrNum;
    float remainT = 0;
    int maxLevel = 50;

    Ref<Image> bgImg;
    std::vector<Sprite> bgSps;
    Ref<Object> lockImg;
    Ref<Object> lockBg;
    Ref<Object> upgradeSign;
    Ref<Text> goldPerTimeText;
    Ref<Text> remainTimeText;
    Ref<Text> capacityText;
    Ref<Text> priceText;
    Ref<Text> levelText;
    Ref<Text> titleText;
    Ref<Text> upgradeLabel;
    Ref<Image> progressImg;
    Ref<Image> upgradeImg;
    Ref<Image> collectImg;
    Ref<EHRedDotSingleJob> redDotController;
    std::vector<Ref<Object>> coinImgs;
    Ref<Object> freeCoin;
    Ref<EHJobsPanel> jobsPanel;

    int index() const { return static_cast<int>(jobsType); }

    void initJob();
    void initJobData();
    void refreshProgressBar(float scale);
    void upgradeBtnTapped();
    void collectBtnTapped();
    void showMaxLevelPopout();
    void showUpgradeAnim();
    void addJobsLv();
    void showFreeCoinAnim();
    void hideFreeCoin();

private:
    void update() override;
    void showRemain();
    Sequence IEshowFreeCoinAnim();
    Sequence IEShowCoinAnim(Ref<Object> coin);
};

/// The six gold jobs of the town.
class EHJobsPanel : public Component {
public:
    std::vector<Ref<EHSingleJob>> jobs;
    Ref<EHBasicRedDotController> reddotController;
    Ref<Object> goldTarget;
    Ref<ScrollView> scrollRect;
    Ref<Text> CrossInfo;

    void open();
    void initJobsPanel();
    void ShowCrossInfoTip();
    void resetScollViewPosition();
    void InfoBtnTapped();
    void closeBtnTapped();
};

}  // namespace tw
