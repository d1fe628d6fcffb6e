#pragma once

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The wake badge: hidden below one wake, else the count.
class EHKnightWakeNum : public Component {
public:
    Ref<Object> wakeImg;
    Ref<Text> wakeNumText;
    int wakeNum = 0;

    void initWakeNum(int num);
};

/// The promote badge on knight cards: the stars beyond five.
class EHKnightGemController : public Component {
public:
    Ref<Object> diaImg;
    Ref<Text> diaNumText;
    int diaNum = 0;

    /// `num` is a star number; below six the badge hides.
    void initDiaNum(int num);
};

}  // namespace tw
