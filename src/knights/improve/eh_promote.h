#pragma once

#include "knights/improve/eh_improve_tab.h"

namespace tw {

class EHTrainPageController;

/// The promote tab: a knight of five stars or more at its star's top level rises one star for coins and other knights
/// of exactly its star, fewer of them as the star grows. The coins, the star and the fodder change in one step.
class EHPromote : public EHImproveTab {
public:
    Ref<EHTrainPageController> pageController;
    Ref<Text> trainPriceText;
    Ref<Text> maxLvNum1;
    Ref<Text> maxLvNum2;
    Ref<Object> pos2;
    Ref<Object> pos3;

    /// Kept when the tab is emptied, so the slots follow the last knight chosen.
    int trainKnightStarNum = 0;
    int trainKnightLevel = 0;
    Number trainPrice;

    void initPromote();
    void chooseKnightToTrainBtnTapped();
    void chooseKnightToTrain(int heroHashcode);
    void addKnightToTrain(int hashcode);
    void refreshTrainNumAndExp();
    int reqPromoteKnightsNum() const;
    void startTrainBtnTapped();
    void createMaxLvInfoPopout();

protected:
    void showResult() override;
    void refreshAfterCommit() override;

private:
    void startTrain();
    void initTrainPriceAndExp();
    void showSlots();
};

}  // namespace tw
