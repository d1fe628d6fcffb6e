#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

class Camera;

/// Jitters the battle camera's viewport for a set time on each `shake`, then puts back the one it had at start.
class CameraShake : public Component {
public:
    bool isshakeCamera = false;
    /// The spread of the jitter: offsets lie between -shakeDelta and shakeDelta × (shakeLevel - 1) of the screen.
    float shakeLevel = 2;
    /// Seconds one shake lasts.
    float setShakeTime = 0.3f;
    /// Jitter steps a second.
    float shakeFps = 45;
    float fps = 0;
    float shakeTime = 0;
    float frameTime = 0;
    float shakeDelta = 0;
    Ref<Camera> selfCamera;
    Rect orignalRect;
    Rect changeRect;

    /// A shake already running goes on without growing longer.
    void shake() { isshakeCamera = true; }

private:
    friend struct Declared<CameraShake>;

    void wake() override;
    void start() override;
    void update() override;
};

/// Hides its object when the object's animation reaches its end cue.
class AnimEndEvent : public Component {
public:
    void EndEvent() { object().setActive(false); }
};

}  // namespace tw
