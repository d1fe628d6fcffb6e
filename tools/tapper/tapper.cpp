/*
 * Plays the game by writing one driver script line at a time and running it at once, so the text
 * that accumulates is also the replay. The run plays the setup lines of the chosen save, then
 * alternates between drawing an action, playing its lines and checking the state. Random choices
 * come from one seeded generator, so adding, removing or reordering a draw changes what every
 * later action of a seed does. The checks share the play's own clock, and a failure they find
 * leaves behind a condition line, registered here with the driver, that makes the replay fail too.
 */
#include "tapper/tapper.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "core/flow/scene_loader.h"
#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/render/painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "state/record_store.h"
#include "state/save_format.h"

namespace tw {
namespace {

// Of a hundred actions, in this order; the rest are pauses.
constexpr int kTapControl = 55;
constexpr int kTapAnywhere = 8;
constexpr int kDoubleTap = 6;
constexpr int kDrag = 6;
constexpr int kBack = 6;
constexpr int kRestart = 1;
constexpr int kClockJump = 3;
constexpr double kTypeOdds = 0.3;
constexpr double kRestOdds = 0.5;
constexpr double kLongestRest = 0.5;
constexpr double kLongestPause = 3;
// The share of clock jumps that go back, not of all actions.
constexpr double kBackwardJumpOdds = 0.15;
constexpr double kMinute = 60;
constexpr double kDay = 86400;
constexpr double kLongestJumpForward = 3 * kDay;
constexpr double kLongestJumpBack = kDay / 2;
// The limit on each axis, in either direction.
constexpr float kLongestDrag = 600;

/// Every count of the saved state: currencies, which are big numbers under "n_", and the counts of stacks.
constexpr std::string_view kStockFields[] = {"gem",         "coin",     "elfStone",    "AdsTicketNum",
                                             "num",         "WoodNum",  "StoneNum",    "CopperNum",
                                             "goldCurrNum", "bossKeys", "bossKeysUsed"};

// The prefix takes in every field that begins with n_, so n_exp is held to the same rule as
// n_coin.
bool isStock(std::string_view field) {
    return field.starts_with("n_") || std::ranges::find(kStockFields, field) != std::end(kStockFields);
}

// Answers the value as text if it is below zero, and nothing otherwise or for a type not handled
// here. Big numbers are saved as text, so their sign is read from the first character. A list with
// one negative entry is given whole: 3,-1,2 comes back as "3,-1,2".
std::optional<std::string> negativeText(const SavedValue& value) {
    if (const int* number = std::get_if<int>(&value); number && *number < 0) return std::to_string(*number);
    if (const float* number = std::get_if<float>(&value); number && *number < 0) return fmt::format("{}", *number);
    if (const SavedText* text = std::get_if<SavedText>(&value); text && text->str().starts_with('-')) return *text;
    if (const SharedList<int>* list = std::get_if<SharedList<int>>(&value); list && *list) {
        if (std::ranges::any_of(**list, [](int entry) { return entry < 0; }))
            return fmt::format("{}", fmt::join(**list, ","));
    }
    return std::nullopt;
}

void collectControls(const Object& parent, const Screen& screen, std::vector<Ref<Object>>& found) {
    for (const auto& child : parent.ownedChildren()) {
        // Skipping a child here also skips everything beneath it.
        if (!child->activeInHierarchy() || !screen.shows(*child)) continue;
        // A part inside a control resolves to that control, so comparing with the child itself
        // keeps one entry for each control.
        if (controlOf(child.get()) == child.get() && answersTaps(*child)) found.emplace_back(child.get());
        collectControls(*child, screen, found);
    }
}

/// A control that a finger can reach, and where: the first from a random start, since most are and few need trying.
std::optional<std::pair<Vec2, std::string>> reachableControl(const Screen& screen, std::size_t start) {
    std::vector<Ref<Object>> controls;
    for (const auto& scene : scenes().all()) collectControls(scene->root(), screen, controls);
    for (std::size_t tried = 0; tried < controls.size(); ++tried) {
        // Wraps round so that each control is tried once: with 5 controls and a start of 13 the
        // order is 3, 4, 0, 1, 2. With no controls the loop does not run, so the modulo never
        // divides by zero.
        Object& candidate = *controls[(start + tried) % controls.size()];
        try {
            // A DriveError means this control cannot be aimed at, which is no failure of the play;
            // the search moves on to the next.
            return std::pair(screen.aimAt(candidate, Screen::Gesture::Tap), candidate.path());
        } catch (const DriveError&) {
        }
    }
    return std::nullopt;
}

// What a replay checks at its end, so that the script of a failure fails where the play did.
const bool understood = Driver::addCondition([](ScriptLine& line) -> Driver::Condition {
    // Each condition answers an empty text when it holds and the complaint when it does not. The
    // words must match those that check() writes after "expect".
    if (line.accept("stocks")) {
        line.end();
        return [] {
            const std::vector<std::string> negative = negativeStocks();
            return negative.empty() ? "" : fmt::format("a stock is below zero: {}", fmt::join(negative, "; "));
        };
    }
    if (line.accept("tappable")) {
        line.end();
        return
            []() -> std::string { return reachableControl(Screen(), 0) ? "" : "nothing on the screen answers a tap"; };
    }
    if (line.accept("settled")) {
        line.end();
        return []() -> std::string {
            return WMLoadingSceneController::isTransitingScene ? "a change of scene is under way" : "";
        };
    }
    // An empty condition tells the driver that the word is not one of these.
    return {};
});

// Rounds to whole units. The play runs this same text, so it touches the rounded point just as the
// replay does.
std::string pointText(Vec2 point) {
    return fmt::format("{} {}", std::lround(point.x), std::lround(point.y));
}

std::string seconds(double value) {
    return fmt::format("{:.2f}", value);
}

}  // namespace

std::optional<TapperStart> tapperStartNamed(std::string_view name) {
    if (name == "new") return TapperStart::New;
    if (name == "middle") return TapperStart::Middle;
    if (name == "late") return TapperStart::Late;
    return std::nullopt;
}

std::string stateFingerprint() {
    const std::string layer = serializeLayer(GDEDataManager::ModifiedData());
    // std::hash differs between standard libraries, so compare fingerprints only from builds that
    // use the same one.
    return fmt::format("{} {:016x}", scenes().active().name(), std::hash<std::string>{}(layer));
}

std::vector<std::string> negativeStocks() {
    std::vector<std::string> found;
    for (const auto& [key, item] : GDEDataManager::ModifiedData()) {
        for (const auto& [field, value] : item) {
            if (!isStock(field)) continue;
            if (const std::optional<std::string> text = negativeText(value)) {
                found.push_back(fmt::format("{}.{} {}", key, field, *text));
            }
        }
    }
    return found;
}

// Seeds from the member, because the parameter has been moved from by then; this needs _options
// declared before _generator.
Tapper::Tapper(TapperOptions options) : _options(std::move(options)), _generator(_options.seed) {}

Tapper::~Tapper() = default;

int Tapper::below(int count) {
    // The count must be above zero.
    return static_cast<int>(_generator() % static_cast<unsigned>(count));
}

double Tapper::between(double low, double high) {
    // Dividing by the generator's maximum plus one, 2 to the 32nd, keeps the fraction below 1, so
    // odds of 1 always pass and odds of 0 never do.
    return low + (high - low) * (_generator() / (static_cast<double>(std::mt19937::max()) + 1));
}

TapperResult Tapper::run() {
    TapperResult result;
    const std::vector<std::string> setup = split(startScript(_options.start), '\n');
    const std::string firstLine = fmt::format("{} --seed {}", setup.front(), _options.seed);
    _script = firstLine + "\n";
    // Opening without the append flag empties a file left by an earlier run; play() then appends
    // to it.
    if (!_options.scriptFile.empty()) std::ofstream(_options.scriptFile) << _script;
    // Stays at -1 through the setup, which marks a failure there as belonging to no action.
    long index = -1;
    try {
        DriveOptions driveOptions;
        driveOptions.readFirstLine(firstLine);
        Driver driver(driveOptions);
        _lineNumber = 2;
        for (std::size_t line = 1; line < setup.size(); ++line) play(driver, setup[line]);
        // Starts the soft-lock count here, so that time spent in the setup is not held against the
        // first action.
        _lastControlSeen = _playedSeconds;
        for (index = 0; index < _options.actions; ++index) {
            for (const std::string& line : nextAction()) {
                // A quit ends the action: the next one starts the game again.
                if (engine().isQuitting() && line != "restart") break;
                play(driver, line);
            }
            if (std::string problem = check(); !problem.empty()) throw DriveError(problem);
        }
        result.endState = stateFingerprint();
        driver.close();
    } catch (const std::exception& error) {
        result.failed = true;
        // If closing the driver fails after the loop, the index equals the number of actions: 1000
        // becomes 999, the last one played.
        result.actionIndex = std::min(index, _options.actions - 1);
        result.reason = error.what();
        // Empty when the driver itself threw, since the replay then fails at the same line without
        // help.
        if (!_replayCheck.empty()) _script += _replayCheck + "\n";
    }
    result.script = _script;
    return result;
}

void Tapper::play(Driver& driver, const std::string& line) {
    // Recorded before it runs, so a line that throws or crashes is already in the script.
    _script += line + "\n";
    if (!_options.scriptFile.empty()) std::ofstream(_options.scriptFile, std::ios::app) << line << "\n" << std::flush;
    const bool restarts = line == "restart";
    // The engine's clock begins again at a restart. Going from 40 s to 3 s in the new launch must
    // add 3 to the play's clock, not take 37 away.
    const double before = restarts ? 0 : frameTime().realNow;
    driver.run(line, "tapper", _lineNumber++);
    _playedSeconds += frameTime().realNow - before;
    // A scene change that was under way ended with the old launch, so its time must not carry
    // over.
    if (restarts) _changingSceneSince.reset();
}

std::string Tapper::check() {
    if (const std::vector<std::string> negative = negativeStocks(); !negative.empty()) {
        _replayCheck = "expect stocks";
        return fmt::format("a stock is below zero: {}", fmt::join(negative, "; "));
    }
    if (engine().isQuitting()) return {};
    // The flag was set by nextAction() before the action ran, so a control seen then counts up to
    // now.
    if (_controlSeen) _lastControlSeen = _playedSeconds;
    if (_playedSeconds - _lastControlSeen > _options.softLockSeconds) {
        _replayCheck = "expect tappable";
        return fmt::format("soft-lock: for {:.0f} s of play nothing on the screen answered a tap",
                           _playedSeconds - _lastControlSeen);
    }
    if (!WMLoadingSceneController::isTransitingScene) {
        _changingSceneSince.reset();
    } else if (!_changingSceneSince) {
        // The first check to see a change only notes the time; later checks measure from it. With
        // a limit of 120 s, one noted at 40 fails once the clock passes 160.
        _changingSceneSince = _playedSeconds;
    } else if (_playedSeconds - *_changingSceneSince > _options.softLockSeconds) {
        _replayCheck = "expect settled";
        return fmt::format("soft-lock: a change of scene has not ended in {:.0f} s of play",
                           _playedSeconds - *_changingSceneSince);
    }
    return {};
}

std::vector<std::string> Tapper::nextAction() {
    if (engine().isQuitting()) return {"restart"};
    const Screen screen;
    // The start is drawn even when no control turns up.
    const std::optional<std::pair<Vec2, std::string>> control = reachableControl(screen, _generator());
    _controlSeen = control.has_value();

    const Vec2 anywhere{static_cast<float>(between(kCanvasRect.min.x, kCanvasRect.max.x)),
                        static_cast<float>(between(kCanvasRect.min.y, kCanvasRect.max.y))};
    // Without a reachable control, a tap meant for one lands anywhere instead. The path after the
    // # tells a reader of the script what was aimed at.
    const auto aimed = [&](bool atControl) {
        return atControl && control ? fmt::format("{}  # {}", pointText(control->first), control->second)
                                    : pointText(anywhere);
    };
    std::vector<std::string> lines;
    if (input().textFocus && chance(kTypeOdds)) {
        // The line break is written as a backslash and an n, which keeps the script line whole.
        lines.push_back(fmt::format("type \"Tapper{}\\n\"", below(1000)));
        return lines;
    }
    // Each branch takes its share off the roll, and the first to go below zero wins. A roll of 60
    // leaves 5 after the control taps, then -3, so it taps anywhere. The shares add up to 85,
    // which leaves 85 to 99 for pauses.
    int roll = below(100);
    if ((roll -= kTapControl) < 0) {
        lines.push_back("touch " + aimed(true));
    } else if ((roll -= kTapAnywhere) < 0) {
        lines.push_back("touch " + aimed(false));
    } else if ((roll -= kDoubleTap) < 0) {
        lines.push_back(fmt::format("touch {} 2", aimed(chance(0.5))));
    } else if ((roll -= kDrag) < 0) {
        const std::string from = control && chance(0.5) ? pointText(control->first) : pointText(anywhere);
        lines.push_back(fmt::format("swipe {} {} {}", from, std::lround(between(-kLongestDrag, kLongestDrag)),
                                    std::lround(between(-kLongestDrag, kLongestDrag))));
    } else if ((roll -= kBack) < 0) {
        lines.push_back("back");
    } else if ((roll -= kRestart) < 0) {
        return {"restart"};
    } else if ((roll -= kClockJump) < 0) {
        // Spread evenly over the orders of size, from a minute to days.
        const bool backward = chance(kBackwardJumpOdds);
        const double longest = backward ? kLongestJumpBack : kLongestJumpForward;
        // Drawing the logarithm evenly makes short jumps as likely as long ones: half of the
        // forward jumps are under about 66 minutes, though the longest is three days.
        const double jump = std::exp(between(std::log(kMinute), std::log(longest)));
        lines.push_back(fmt::format("jump {}", (backward ? -1 : 1) * std::lround(jump)));
    } else {
        return {"wait " + seconds(between(Driver::kFrameSeconds, kLongestPause))};
    }
    // Restarts and pauses have returned by now, so this short rest follows only gestures, the back
    // key and clock jumps.
    if (chance(kRestOdds)) lines.push_back("wait " + seconds(between(Driver::kFrameSeconds, kLongestRest)));
    return lines;
}

}  // namespace tw
