#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Text;

/// One day of the seven-day sign-up: the day, its reward, and whether it was taken or is today's.
class EHSingleSignUp : public Component {
public:
    Ref<Text> dayText;
    Ref<Text> amountText;
    Ref<Object> goldIcon;
    Ref<Object> gemIcon;
    Ref<Object> doneMark;
    Ref<Object> todayMark;

    void fill(int day, bool taken, bool today);

private:
    void onLoaded() override;
    void showDay();

    int _day = 0;
};

/// Seven days of rewards, one claim a day. A round that is finished starts again on the next day.
class EHSignUpPanel : public Component {
public:
    std::vector<Ref<EHSingleSignUp>> days;
    Ref<Object> claimBtn;
    Ref<Object> claimedText;

    void initSignUpPanel();
    void signUpBtnTapped();
    void closeBtnTapped();

    /// Pays today's reward and marks the day taken; false when it was taken already.
    static bool claimToday();

private:
};

}  // namespace tw
