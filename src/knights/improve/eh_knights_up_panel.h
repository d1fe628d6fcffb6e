#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Button;
class CanvasGroup;
class EHHirePanel;
class EHPromote;
class EHStarUpPanel;
class EHTrainPanel;
class EHWakePanel;

/// The hub where knights are improved: a tab bar over the train, star-up, wake and promote panels, and ways out to
/// the tavern and the level select. While a tab's commit is being shown, its tabs, close and back do nothing.
class EHKnightsUpPanel : public Component {
public:
    std::vector<Ref<Button>> btns;
    std::vector<Ref<Object>> tabPanels;
    Ref<EHTrainPanel> trainPanel;
    Ref<EHStarUpPanel> starUpPanel;
    Ref<EHWakePanel> wakePanel;
    Ref<EHPromote> promotePanel;
    /// The padlocks of the wake and promote tabs, shown while the kingdom is below their level.
    Ref<Object> wakeLock;
    Ref<Object> promoteLock;
    Ref<EHHirePanel> HirePanel;

    /// Opens the hub on the train tab.
    void showPanel();
    void InitPanel();
    void ResetPanel();
    void tap1BtnTapped();
    void tap2BtnTapped();
    void tap3BtnTapped();
    void tap4BtnTapped();
    void closeBtnTapped();
    /// Opens the hub on the star-up tab with this knight chosen.
    void showStarUpFor(int heroHashcode);
    void HireBtnTapped();
    void LevelBtnTapped();

private:
    bool committing() const;
    void showAnimFadeIn(int index);
    Sequence AnimationCompleteCallBack(Ref<Object> trans, Ref<Object> activeTrans);
    void emphasise(int index);
    /// The wake and promote tabs' gate and their first entry's mark on the home map; false when refused.
    bool passGate(int gateLevel, int newFlag);
};

}  // namespace tw
