// Gestures at points of the canvas rather than at named objects, and a jump of the clock: what a random player does,
// written so that a script of them plays the same again. `aim` goes the other way, for a test that taps a real window.
#include <fmt/format.h>

#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/input/input.h"

namespace tw {
namespace {

constexpr int kMostTaps = 3;
// Close enough together that a control that knows double taps sees one.
constexpr int kFramesBetweenTaps = 4;
constexpr int kSwipeFrames = 12;

Vec2 pointOf(ScriptLine& line) {
    const float x = line.number("X");
    return {x, line.number("Y")};
}

void tapAt(Driver& driver, Vec2 point) {
    input().sendPress(point);
    driver.step();
    input().sendRelease(point);
    driver.step();
}

const bool touchAdded = Driver::addCommand("touch", [](Driver& driver, ScriptLine& line) {
    const Vec2 point = pointOf(line);
    const int times = line.empty() ? 1 : static_cast<int>(line.number("TIMES"));
    line.end();
    if (times < 1 || times > kMostTaps) throw DriveError(fmt::format("TIMES is 1 to {}", kMostTaps));
    for (int tap = 0; tap < times; ++tap) {
        if (tap > 0) driver.stepSeconds(kFramesBetweenTaps * Driver::kFrameSeconds);
        tapAt(driver, point);
    }
});

const bool swipeAdded = Driver::addCommand("swipe", [](Driver& driver, ScriptLine& line) {
    const Vec2 start = pointOf(line);
    const Vec2 travel{line.number("DX"), line.number("DY")};
    line.end();
    input().sendPress(start);
    for (int frame = 0; frame <= kSwipeFrames; ++frame) {
        input().sendMove(start + travel * static_cast<float>(frame) / kSwipeFrames);
        driver.step();
    }
    input().sendRelease(start + travel);
    driver.step();
});

const bool jumpAdded = Driver::addCommand("jump", [](Driver& driver, ScriptLine& line) {
    const float seconds = line.number("SECONDS");
    line.end();
    driver.moveClock(seconds);
    driver.step();
});

// The canvas point that `tap NAME` would press, printed as "NAME X Y".
const bool aimAdded = Driver::addCommand("aim", [](Driver& driver, ScriptLine& line) {
    const std::string name = line.rest("NAME");
    const Vec2 point = Screen().aimAt(name, Screen::Gesture::Tap);
    driver.print(fmt::format("{} {} {}\n", name, std::lround(point.x), std::lround(point.y)));
});

}  // namespace
}  // namespace tw
