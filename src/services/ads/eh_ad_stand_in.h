#pragma once

#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Number;
class Text;

/// The screen that stands in for an advert: it says plainly that there is none, counts a few seconds down and then
/// offers the reward. Closing it before, or after, without collecting leaves the advert unfinished: no reward.
class EHAdStandIn : public Component {
public:
    static constexpr int kSeconds = 5;

    Ref<Text> purposeText;
    Ref<Text> countText;
    /// Grows from empty to full over the countdown.
    Ref<Image> progressFill;
    Ref<Object> finishBtn;
    Ref<Object> waitHint;

    /// Shows advert `ticket` of the local network, paying `reward` of `type`.
    void begin(int ticket, AdsRewardType type, const Number& reward);
    void finishBtnTapped();
    void abandonBtnTapped();

    /// The line that tells the player what the advert would pay.
    static std::string purposeLine(AdsRewardType type, const Number& reward);

private:
    void update() override;
    void onDestroy() override;
    void answer(bool finished);
    void reply(bool finished);
    Sequence CountDown();

    int _ticket = 0;
    int _left = kSeconds;
    bool _backWasEnabled = true;
};

}  // namespace tw
