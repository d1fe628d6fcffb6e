#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class ScrollView;
class Text;

/// One achievement in the list: its name, what it asks, the progress, the gem reward and its claim.
class EHSingleAchievement : public Component {
public:
    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Text> progressText;
    Ref<Object> progressFore;
    Ref<Text> rewardText;
    Ref<Object> claimBtn;
    Ref<Object> receivedMark;
    int achievementId = 0;

    void fill(int id);
    void claimBtnTapped();
};

/// Every achievement, finished ones first and received ones last. A finished achievement's gems are claimed here.
class EHAchievementPanel : public Component {
public:
    std::vector<Ref<EHSingleAchievement>> rows;
    Ref<ScrollView> scrollRect;

    void initAchievePanel();
    void resetScollViewPosition();
    void claimAchievement(int id);
    void closeBtnTapped();

    /// How far the player is toward an achievement, its goal and whether its reward was taken.
    struct Progress {
        int value = 0;
        int goal = 0;
        bool received = false;
        bool finished() const { return value >= goal; }
    };
    static Progress progressOf(int id);

private:
    void onLoaded() override;
};

}  // namespace tw
