#pragma once

#include "engine/enum.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tw {

/// Shows the canvas in a part of the screen. It sees its own object and everything below; on a root object named
/// "Main Camera" it also sees the rest of its scene. A scene needs no camera, and a camera does not move.
///
/// The screen is the part of the window that the picture covers: 1080 x 1920 from its lower left corner, at any window
/// size.
class Camera : public Component {
public:
    /// Only `Color` paints anything.
    TW_MEMBER_ENUM(Clear, Nothing, Depth, Color);
    static constexpr std::string_view kMainName = "Main Camera";

    /// In fractions of the screen. The canvas is fitted into it with its proportions.
    Rect viewport{{0, 0}, {1, 1}};
    /// What a camera of greater depth sees lies on top, whatever the sorting orders. Without a camera the depth is 0.
    float depth = 0;
    Clear clear = Clear::Depth;
    Color background = Color::rgb(0x000000);

    Vec2 worldToViewport(Vec2 world) const;
    Vec2 viewportToWorld(Vec2 fractions) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;

    /// The viewport in canvas units.
    Rect area() const;
    /// From where things are on the canvas to where this camera shows them.
    Affine view() const;
};

}  // namespace tw
