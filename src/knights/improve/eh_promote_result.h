#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXSingleItem;
class EHImproveTab;
class EHPromote;
class EHStarUpPanel;
class EHWakePanel;
class Text;

/// The before/after panel of a star-up, wake or promote: the knight as it is now, and its stats, fight force, star
/// name, top level and wake count before and after. It only shows what the tab that opened it recorded.
class EHPromoteResult : public Component {
public:
    Ref<BXSingleItem> heroCard;
    Ref<Text> heroName;
    Ref<Text> heroLevel;
    Ref<Text> heroCareerText;
    Ref<Text> heroHp, heroAtk, heroMgDamage, heroMp, heroPower, heroStarNum, heroMaxLv, heroWakeNum;
    Ref<Text> heroHp2, heroAtk2, heroMgDamage2, heroMp2, heroPower2, heroStarNum2, heroMaxLv2, heroWakeNum2;

    Ref<EHPromote> currPromoteItem;
    Ref<EHWakePanel> currWakeItem;
    Ref<EHStarUpPanel> currStarUpItem;

    /// Shows the panel; the tab sets itself as the source, then calls the init of its change.
    void open();
    void initPromotePanel();
    void initWakePanel();
    void initStarUpPanel();
    void closeBtnTapped();
    void closeStarUpBtnTapped() { closeBtnTapped(); }

private:
    void fill(const EHImproveTab& source, int starBefore, int starAfter, int wakeBefore, int wakeAfter);
};

}  // namespace tw
