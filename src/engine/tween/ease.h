#pragma once

#include "engine/enum.h"

namespace tw {

/// How a motion gathers and loses speed. `Back` and `Elastic` overshoot; `Step` holds still and jumps at the end.
TW_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
        OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InBack, OutBack, InOutBack, OutElastic, OutBounce, Step);

/// How far a motion has come when `t` of its time has passed: exactly 0 at 0 and 1 at 1.
float eased(Ease ease, float t);

}  // namespace tw
