#pragma once

#include <array>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tw {

class Camera;

/// The shapes of screen that the layouts adapt to. The game is laid out for portrait phones.
namespace screen_shape {
/// A tablet's height to width ratio, portrait (1.2 to 1.65) or landscape (0.65 to 0.85), bounds included.
bool isTablet(float heightOverWidth);
/// 1 for the narrower tablets (ratio above 1.5), else 0.
int layoutIndex(float heightOverWidth);
/// A phone taller than 9:16, or a landscape one as wide.
bool isTall(Vec2 screen);
/// The screen in pixels.
Vec2 current();
/// The camera rectangle of each layout, as x, y, width and height in fractions of the screen.
inline constexpr std::array<Rect, 2> kRects{Rect{{0.12f, 0}, {0.88f, 1}}, Rect{{0.08f, 0}, {0.93f, 1}}};
inline constexpr std::array<float, 2> kSideOffsets{300, 345};
}  // namespace screen_shape

/// Tells each popout whether the screen is a tablet's, which decides whether it may magnify itself. The canvas is
/// fitted into the screen in proportion already, so on a tablet only the camera's rectangle is noted.
class IPadPrefabHleper : public Component {
public:
    Ref<Camera> mainCamera;
    bool isChecked = false;
    bool isIPad = false;
    Rect currentRect{{0, 0}, {1, 1}};

    void Check();
    bool checkIfIPad();
};

/// The scene's tablet adapter: shows the pictures that fill the bands beside the letterboxed canvas on a tablet.
class iPadHelper : public Component {
public:
    float OffsetX = 0;
    float OffsetY = 0;
    float OffsetZ = 0;
    float Scale = 1;
    Ref<Object> bgCanvs;
    Ref<Camera> bgCamera;
    bool isChecked = false;
    bool isIpad = false;
    float current_XPosition = 0;
    Rect currentRect{{0, 0}, {1, 1}};

    bool checkIfIPad();

private:
    void wake() override;
};

/// Tall phones match the canvas to their width; every screen here keeps the canvas whole, so this only decides.
class IPhoneXCanvasHelper : public Component {
public:
    /// 0 to match the width, 1 the height.
    float matchWidthOrHeight = 1;

private:
    void wake() override;
};

class IPhoneXHelper : public Component {
public:
    float OffsetX = 0;
    float OffsetY = -10;
    float OffsetZ = 0;
    Vec2 Scale{1, 0.95f};

private:
    void wake() override;
};

/// Hides the masks over a notch; no screen here has one.
class BangScreenAdapter : public Component {
public:
    Ref<Object> TopMask;
    Ref<Object> BottomMask;
    float up_Offset = -0.04f;
    float bottom_Offset = 0.02f;

private:
    void wake() override;
};

}  // namespace tw
