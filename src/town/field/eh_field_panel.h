#pragma once

#include <string>
#include <vector>

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHomeScene;
class EHBasicRedDotController;
class EHKnightsUpPanel;
class EHSingleDrop;
class EHTutsController;
class ScrollView;
class Text;

/// The entry to one special dungeon, the Hut or the Mountain, told apart by `HOUSETAG`: its power figure, its drops,
/// the entries left today, its introduction once, and the start of a run.
class EHHousePanel : public Component {
public:
    Ref<Text> reqPowerText;
    Ref<Text> currPowerText;
    Number reqPower;
    Number currPower;
    /// The material ids that the drop cells show.
    std::vector<int> dropsId;
    std::vector<Ref<EHSingleDrop>> drops;
    Ref<Text> enterTimeText;
    std::string HOUSETAG;
    int enterSumTime = 3;
    Ref<EHTutsController> tutsController;

    void initHouse();
    void initEnterCondition();
    void initDrops();
    void initChallengeTimes();
    void checkLastRefreshTime();
    void checkDia();
    Number GetHeroTeamPower();
    void enterBtnTapped();
    void enterGame();
    void closeBtnTapped();
};

/// The field beyond the castle: the altar that trains knights, the small house and the mountain that lead into their
/// dungeons, and the sites still to come.
class EHFieldPanel : public Component {
public:
    Ref<ScrollView> scrollRect;
    Ref<EHKnightsUpPanel> knightsUpPanel;
    Ref<EHHousePanel> hutPanel;
    Ref<EHHousePanel> moutainPanel;
    Ref<EHBasicRedDotController> redDotController;
    Ref<BXHomeScene> homeScene;
    /// Hints that more of the field lies beyond either edge.
    Ref<Object> leftArrow;
    Ref<Object> rightArrow;

    /// Opens the field from the home's field button.
    void open();
    void resetScollViewPosition();
    void altarBtnTapped();
    void smallHouseBtnTapped();
    void MountainBtnTapped();
    void GoldMineBtnTapped() { popWillOpenMsg(); }
    void TreasureHouseBtnTapped() { popWillOpenMsg(); }
    void PortBtnTapped() { popWillOpenMsg(); }
    void FutureBtn1Tapped() { popWillOpenMsg(); }
    void closeBtnTapped();
    void refreshHintArrows();

private:
    void popWillOpenMsg();
    void openHouse(const Ref<EHHousePanel>& house, int lockIndex);
};

}  // namespace tw
