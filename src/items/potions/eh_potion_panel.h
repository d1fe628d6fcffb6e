#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class BXBattleManager;
class EHPageController;
class EHPotionPanel;
class EHSingleBagItem;
class Image;
class ScrollView;
class Text;

/// The chosen battle potion: picture, name, level, count and what it does, with the use button. A use takes one
/// potion from the bag and hands its function to the battle, which waits for a target; until then the cancel button
/// gives the potion back.
class EHPotionDetail : public Component {
public:
    Ref<EHSingleBagItem> currPotion;
    Ref<Text> itemName;
    Ref<Text> itemNum;
    Ref<Image> itemImg;
    Ref<Text> levelText;
    Ref<Image> frameImg;
    Ref<Text> itemDes;
    std::string specialStr;
    std::string target;
    Ref<BXBattleManager> battleManager;
    Ref<EHPotionPanel> potionPanel;
    Ref<Object> useBtn;
    Ref<Object> cancelBtn;

    void initEmptyPotionPanel();
    void initPotionDetail();
    void useBtnTapped();
    void cancelUseBtnTapped();
    void parseSpecialStr();
    /// The battle started the potion: it is no longer given back.
    void potionStarted() { _pendingId = 0; }
    /// The potion taken for the use goes back to the bag.
    void givePotionBack();

private:
    void findBattle();
    void onDestroy() override;
    /// The potion taken from the bag that no effect has used yet.
    int _pendingId = 0;
};

/// The battle's list of potions that can be used in a fight, over a paused battle.
class EHPotionPanel : public Component {
public:
    Ref<EHPotionDetail> potionDetail;
    Ref<EHPageController> pageController;
    Ref<ScrollView> scrollRect;
    Ref<Text> potionEmptyHintText;

    void initPotionPanel();
    void resetScollViewPosition();
    void closeBtnTapped();
    void potionStarted() {
        if (potionDetail) potionDetail->potionStarted();
    }
    void givePotionBack() {
        if (potionDetail) potionDetail->givePotionBack();
    }
};

}  // namespace tw
