/*
 * Shakes the view by giving the camera's viewport small random offsets until a timer runs out.
 * Calling shake merely raises a flag; update does the timing, lowers the flag and rearms the
 * counters for the next shake.
 */
#include "battle/effects/camera_shake.h"

#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/widgets/camera.h"
#include "platform/random.h"

namespace tw {

TW_COMPONENT(CameraShake) {
    TW_FIELD(shakeLevel);
    TW_FIELD(setShakeTime);
    TW_FIELD(shakeFps);
    TW_OPERATION(shake);
}

TW_COMPONENT(AnimEndEvent) {
    TW_OPERATION(EndEvent);
}

namespace {

// Longer than one step at the default 45 steps a second (about 0.022 s), so the first update of a
// shake moves the view at once.
constexpr float kFirstFrameTime = 0.03f;
constexpr float kShakeDelta = 0.005f;
const Rect kFullScreen{{0, 0}, {1, 1}};

}  // namespace

void CameraShake::wake() {
    selfCamera = object().get<Camera>();
    changeRect = kFullScreen;
}

void CameraShake::start() {
    frameTime = kFirstFrameTime;
    shakeDelta = kShakeDelta;
    fps = shakeFps;
    shakeTime = setShakeTime;
    if (selfCamera) orignalRect = selfCamera->viewport;
}

void CameraShake::update() {
    if (!isshakeCamera || shakeTime <= 0 || object().timeHeld()) return;
    const float dt = tw::frameTime().delta;
    shakeTime -= dt;
    if (shakeTime > 0) {
        frameTime += dt;
        if (frameTime > 1 / fps) {
            frameTime = 0;
            Random& random = service<Random>();
            // With shakeLevel 2 and a draw of 0.75 the offset is 0.005 * (1.5 - 1) = 0.0025.
            const float x = shakeDelta * (shakeLevel * random.value() - 1);
            const float y = shakeDelta * (shakeLevel * random.value() - 1);
            changeRect = {{x, y}, {x + 1, y + 1}};
            if (selfCamera) selfCamera->viewport = changeRect;
        }
        return;
    }
    changeRect = kFullScreen;
    if (selfCamera) selfCamera->viewport = orignalRect;
    isshakeCamera = false;
    fps = shakeFps;
    // Without this refill the guard at the top of update would ignore the next shake.
    shakeTime = setShakeTime;
    frameTime = kFirstFrameTime;
    shakeDelta = kShakeDelta;
}

}  // namespace tw
