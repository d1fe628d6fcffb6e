#pragma once

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The one revive a normal run may get for a video, offered when its last knight falls. Closing it, or five seconds of
/// auto idle, opens the fail panel.
class EHGameRevive : public Component {
public:
    static constexpr int kCloseSeconds = 5;

    /// The fail layer, with its result panel.
    Ref<Object> gameFailLayer;
    Ref<Text> reviveTimesText;
    Ref<Text> autoCloseText;
    int CDTime = 0;

    /// Whether a defeat at this level may be offered a revive rather than the fail panel.
    static bool offerRevive(int level);

    void initGameRevive();
    void closeBtnTapped();
    /// The revive button: the countdown must not close the offer while the video plays.
    void reviveBtnTapped();
    void cancleInvokeReplayClose();
    void revive();

private:
    Sequence CountDown();

    SequenceHandle _countDown;
    bool _closed = false;
};

}  // namespace tw
