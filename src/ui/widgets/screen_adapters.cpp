/*
 * Sorts the screen by its proportions and lets scene components adapt when they wake or are asked.
 * Two ratios are in use: the tablet tests take height over width, while isTall takes width over
 * height. The tablet helpers turn the ratio into a layout index, which selects the camera
 * rectangle and, in iPadHelper, the offset of the side pictures.
 */
#include "ui/widgets/screen_adapters.h"

#include "engine/render/display.h"
#include "engine/scene/declare.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/image.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {
namespace {

constexpr float kPortraitLow = 1.2f;
constexpr float kPortraitHigh = 1.65f;
constexpr float kLandscapeLow = 0.65f;
constexpr float kLandscapeHigh = 0.85f;
constexpr float kNarrowTablet = 1.5f;
constexpr double kTallRatio = 1.8;
constexpr double kTallInverse = 0.55;
constexpr float kBackgroundDepth = 1000;

float ratioOf(Vec2 screen) {
    return screen.y / screen.x;
}

}  // namespace

TW_COMPONENT(IPadPrefabHleper) {
    TW_OPTIONAL(mainCamera);
}

TW_COMPONENT(iPadHelper) {
    TW_FIELD(OffsetX);
    TW_FIELD(OffsetY);
    TW_FIELD(OffsetZ);
    TW_FIELD(Scale);
    TW_OPTIONAL(bgCanvs);
    TW_OPTIONAL(bgCamera);
}

TW_COMPONENT(IPhoneXCanvasHelper) {}

TW_COMPONENT(IPhoneXHelper) {
    TW_FIELD(OffsetX);
    TW_FIELD(OffsetY);
    TW_FIELD(OffsetZ);
    TW_FIELD(Scale);
}

TW_COMPONENT(BangScreenAdapter) {
    TW_OPTIONAL(TopMask);
    TW_OPTIONAL(BottomMask);
    TW_FIELD(up_Offset);
    TW_FIELD(bottom_Offset);
}

bool screen_shape::isTablet(float r) {
    // A 1536 by 2048 screen gives 1.33 upright and 0.75 on its side, both tablets; a 9:16 phone
    // gives 1.78 and is none.
    return (r >= kPortraitLow && r <= kPortraitHigh) || (r >= kLandscapeLow && r <= kLandscapeHigh);
}

int screen_shape::layoutIndex(float r) {
    // A ratio of 1.6 gives 1 and 1.33 gives 0. Ratios outside the tablet ranges give 0 as well, so
    // the result is always a valid index into kRects and kSideOffsets.
    return r > kNarrowTablet && r <= kPortraitHigh ? 1 : 0;
}

bool screen_shape::isTall(Vec2 screen) {
    const float q = screen.x / screen.y;
    // 1080 by 2340 gives 0.46 and is tall, and so is 2340 by 1080 with 2.17; 1080 by 1920 gives
    // 0.56 and is not.
    return static_cast<double>(q) >= kTallRatio || static_cast<double>(q) <= kTallInverse;
}

Vec2 screen_shape::current() {
    return service<Display>().screenSize();
}

bool IPadPrefabHleper::checkIfIPad() {
    const Vec2 screen = screen_shape::current();
    const float r = ratioOf(screen);
    isIPad = screen_shape::isTablet(r);
    if (isIPad) {
        // The rectangle is written only for a tablet; otherwise it keeps its earlier value, at
        // first the whole screen.
        currentRect = screen_shape::kRects[static_cast<std::size_t>(screen_shape::layoutIndex(r))];
        logInfo("Update:Is Ipad{}: true,width:{},height:{},ratio:{}", object().name, screen.x, screen.y, r);
    } else {
        logInfo("Update:Is Ipad: false,width:{},height:{},ratio:{}", screen.x, screen.y, r);
    }
    return isIPad;
}

void IPadPrefabHleper::Check() {
    // The shape is measured on every call, so isIPad stays current; only the camera lookup is done
    // once.
    if (!checkIfIPad() || isChecked) return;
    if (!mainCamera) mainCamera = object().get<Camera>();
    isChecked = true;
}

bool iPadHelper::checkIfIPad() {
    const Vec2 screen = screen_shape::current();
    const float r = ratioOf(screen);
    isIpad = screen_shape::isTablet(r);
    const auto layout = static_cast<std::size_t>(screen_shape::layoutIndex(r));
    if (isIpad) {
        currentRect = screen_shape::kRects[layout];
        current_XPosition = screen_shape::kSideOffsets[layout];
        logInfo("Update:Is Ipad: true,width:{},height:{},ratio:{}", screen.x, screen.y, r);
    } else {
        logInfo("Update:Is Ipad: false,width:{},height:{},ratio:{}", screen.x, screen.y, r);
    }
    return isIpad;
}

void iPadHelper::wake() {
    // This must come first, as it sets isIpad and the offset used below.
    checkIfIPad();
    if (bgCanvs) bgCanvs->setActive(isIpad);
    if (!isIpad || isChecked) return;
    if (bgCanvs) {
        const std::vector<Ref<Image>> sides = bgCanvs->allInChildren<Image>(Search::All);
        // The first two images found are taken as the left and right side, so their order under
        // the canvas matters. At a ratio of 1.6 they go to -345 and 345.
        if (sides.size() > 1) {
            sides[0]->object().anchoredPosition = {-current_XPosition, 0};
            sides[1]->object().anchoredPosition = {current_XPosition, 0};
        }
    }
    if (bgCamera) bgCamera->depth = kBackgroundDepth;
    isChecked = true;
}

void IPhoneXCanvasHelper::wake() {
    // A 1080 by 2340 screen gets 0, a 1536 by 2048 one gets 1.
    matchWidthOrHeight = screen_shape::isTall(screen_shape::current()) ? 0.0f : 1.0f;
}

void IPhoneXHelper::wake() {
    (void)screen_shape::isTall(screen_shape::current());
}

void BangScreenAdapter::wake() {
    // A scene may set either mask, both or none.
    if (TopMask) TopMask->setActive(false);
    if (BottomMask) BottomMask->setActive(false);
}

}  // namespace tw
