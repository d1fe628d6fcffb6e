#pragma once

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The main quest on the home screen: one task at a time from the "mainTarget" table, its progress, and a button
/// that leads to where the task is done, or claims the reward once it is.
class EHMainTarget : public Component {
public:
    Ref<Object> view;
    Ref<Text> descText;
    Ref<Text> progressText;
    Ref<Object> progressFore;
    Ref<Text> rewardText;
    Ref<Object> goBtn;
    Ref<Object> claimBtn;

    /// Shows the quest in force; hidden while the first-run tutorial runs and once the last quest is done.
    void initMainTarget(bool addNewTarget);
    void TargetStateBtnTapped();
    void claimBtnTapped();
    void RefreshState() { initMainTarget(false); }

    /// Whether the quest in force has reached its goal.
    static bool isDone();
    /// Points the main quest record at the quest in force, starting its count when it is new.
    static void syncRecord();

private:
    void start() override;
    void onEnable() override { initMainTarget(false); }
    Sequence IEClaimShown();
};

}  // namespace tw
