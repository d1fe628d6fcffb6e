#pragma once

#include "knights/improve/eh_improve_tab.h"

namespace tw {

class EHReplaceKnight;

/// The wake tab: a knight of five stars or more at its star's top level wakes once more for the wake material and
/// elf stones, both dearer with each wake; each wake raises its stats.
class EHWakePanel : public EHImproveTab {
public:
    Ref<Image> badgeImg;
    Ref<Text> badgeName;
    Ref<Text> badgeReqNumText;
    Ref<Text> badgeOwnNumText;
    Ref<Text> badgeReqNum2Text;
    Ref<Text> badgeOwnNum2Text;
    Ref<Text> wakeNum1;
    Ref<Text> wakeNum2;
    /// Pips marking the wake count now and after; the last one stands for every higher count.
    Ref<Object> wakeImage1;
    Ref<Object> wakeImage2;
    Ref<EHReplaceKnight> replacePanel;

    int badgeId = 0;
    int badgeReqNum = 0;
    int badgeOwnNum = 0;
    Number badgeReqNum2;
    Number badgeOwnNum2;

    void initStarUpPanel();
    void chooseKnightToTrainBtnTapped();
    void chooseKnightToTrain(int heroHashcode);
    void setupBadgeByCurrWakeNum(int wakeNum);
    void startTrainBtnTapped();
    void wakeInfoBtnTapped();
    void HelpBtnClick();
    void createBadgeMaterialDropHint();
    /// The way to the replace panel.
    void replaceBtnTapped();
    void Debug_AddStarUpStone();
    void Debug_AddWakeUpStone();

protected:
    void showResult() override;
    void refreshAfterCommit() override;

private:
    void showPips(Object& row, int index);
};

}  // namespace tw
