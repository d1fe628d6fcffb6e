#pragma once

#include "engine/scene/object.h"

namespace tw {

/// However small a control looks, it can be tapped over this much of the canvas both ways.
inline constexpr float kSmallestTouchArea = 120;

/// The object that a press at this point of the canvas lands on: that of the topmost graphic that takes taps, or a
/// small control above it whose touch area reaches the point.
Ref<Object> objectAt(Vec2 canvasPoint);

/// The nearest of the object and its parents that has an enabled handler of taps.
Ref<Object> controlOf(Ref<Object> object);
/// Whether a tap on this control would be answered now.
bool answersTaps(const Object& control);

/// Lets a press land anywhere in the object's rectangle, unless a graphic on the object does so already.
void ensureTouchArea(Object& object);

}  // namespace tw
