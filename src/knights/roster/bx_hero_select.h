#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroesSelect;
class EHBasicRedDotController;
class EHKnightSelect;
class EHSingleHeroTeamItem;

/// The battle team: six seats, some bought with coins, filled from the knight picker or by the strongest knights.
class BXHeroSelect : public Component {
public:
    std::vector<Ref<EHSingleHeroTeamItem>> heroTeamItems;
    Ref<BXHeroesSelect> heroesSelectPanel;
    Ref<EHKnightSelect> knightSelectPanel;
    /// The auto-team button's badge.
    Ref<EHBasicRedDotController> reddotController;
    std::vector<int> heroesId;

    /// Opens the team, from any opener.
    void showPanel();
    void HeroPanelInit();
    /// An empty open seat opens the picker for it; a seated knight's opens it in full.
    void heroBtnTapped(int index);
    void autoChooseKnightToBattle();
    void RemoveAllKnightForTeam();
    void closeBtnTapped();
};

/// One seat of the battle team: the seated knight, the add sign of an open empty seat, or the price of a closed one.
class EHSingleHeroTeamItem : public Component {
public:
    int index = 0;
    Ref<Object> knightFace;
    Ref<Object> addImg;
    Ref<Object> unlockBtn;
    Ref<class Text> unlockPrice;
    Ref<class BXSingleItem> card;

    int heroHashcode = 0;
    bool isSeatUnlocked = true;

    void initHero(int hashcode);
    void refreshUnlockBtn();
    void heroBtnTapped();
    void unlockBtnTapped();
    static int getUnlockPrice(int seat);

private:
    void buySeat(int price);
};

}  // namespace tw
