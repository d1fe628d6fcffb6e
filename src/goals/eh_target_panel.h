#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class ScrollView;
class Text;

/// One open target in the list: what to do, how far the player is, the reward and the claim button.
class EHSingleTarget : public Component {
public:
    Ref<Text> descText;
    Ref<Text> progressText;
    Ref<Object> progressFore;
    Ref<Text> rewardGoldText;
    Ref<Text> rewardGemText;
    Ref<Object> claimBtn;
    Ref<Object> goingMark;
    /// The giver whose target this row shows.
    int npcId = -1;

    /// Shows the giver's open target; answers whether it has reached its goal.
    bool fill(int giver);
    void claimBtnTapped();
};

/// The list of open targets, given by the council and by the first-run guide. A finished one is claimed here: its
/// reward is paid, it leaves the list and it counts as a finished council target.
class EHTargetPanel : public Component {
public:
    std::vector<Ref<EHSingleTarget>> rows;
    Ref<ScrollView> scrollRect;
    Ref<Object> emptyText;
    /// The window, which an empty board shrinks to `emptyWindowHeight` around its one line.
    Ref<Object> window;
    float emptyWindowHeight = 0;

    void initTargetPanel();
    void resetScollViewPosition();
    /// Pays and removes the giver's target when it has reached its goal; says why not otherwise.
    void claimTarget(int npcId);
    void closeBtnTapped();

private:
    void onDisable() override;

    float _fullWindowHeight = 0;
};

}  // namespace tw
