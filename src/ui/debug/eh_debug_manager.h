#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class Text;

/// The tester's panel: each button hands out a resource at once or wipes the save. It is shown only in debug mode.
class EHDebugManager : public Component {
public:
    static constexpr int kMinuteSeconds = 60;
    static constexpr int kHourSeconds = 3600;

    void addCoin10();
    void addCoin100();
    void addCoin1000();
    void addCoin1000000();
    void addGem10();
    void addTicket100();
    void addDimension();
    void addElfStone();
    void addCrystal();
    void add1minDispatchResource() { addDispatchResource(kMinuteSeconds); }
    void add1hourDispatchResource() { addDispatchResource(kHourSeconds); }
    /// Flips the divine-power odds between 30 and 100 and appends the new value to the widget's text.
    void Switch(Ref<Text> widget);
    /// Wipes the preferences and the save, then rebuilds the records so that nothing stale is written back.
    void clearDataBtnTapped();

    /// `seconds` of the three mines' output as online time and materials; a box shows what came.
    static void addDispatchResource(int seconds);
};

/// The bridge to the host platform's own code. No host answers here.
class ZNNativeBridge {
public:
    /// The empty text, whatever is asked.
    static std::string CallNative(const std::string& functionName, const std::string& parameter);
};

/// A placeholder that panels once slid through; the slides do nothing now.
class PPCode : public Component {
public:
    void SlideInWindow(Ref<Object> /*window*/) {}
    void SlideOutWindow(Ref<Object> /*window*/) {}
};

/// A bouncing ball for trying out the tweens: it drops, squashes, recovers and rises back, without end.
class test : public Component {
public:
    Ref<Object> ball;
    float TIME = 0.5f;
    float TIMETOScale = 0.4f;
    Vec2 originPos;

    void start() override;
    /// Starts one more bounce loop beside the running one.
    void ballAnim();

private:
    Sequence bounce();
};

}  // namespace tw
