#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXHeroDetail;
class EHDecorationPanel;
class EHHirePanel;

/// The popup that a seated knight's seat opens: the knight in full, and whether it is in the team.
class EHKnightSelect : public Component {
public:
    Ref<BXHeroDetail> heroDetail;
    Ref<Object> InBattleGo;
    Ref<EHHirePanel> hirePanel;
    Ref<EHDecorationPanel> decorationPanel;

    void knightsInit(int hashcode);
    /// The tavern or the castle's buildings, opened over the popup; either refills the knight list when it closes.
    void gotoHireBtnTapped();
    void gotoDecorationPanelBtnTapped();
    void closeBtnTapped();

private:
    void raiseAbovePopup(Object& panel) const;
};

}  // namespace tw
