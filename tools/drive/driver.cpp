/*
 * Plays a script against a running game. The text is cut into lines, each line finds its command,
 * and a command sends input, steps frames or evaluates a condition. Frames go through one step
 * function, which also moves the script's clock, keeps real time when listening and turns logged
 * engine errors into failures. A failure travels as an exception to the line loop, which puts the
 * source, line number and text before it. The game can be closed and launched again within one
 * script, while the options, the log and the data folder stay.
 */
#include "drive/driver.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/game.h"
#include "drive/record_commands.h"
#include "drive/screen.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "engine/text/localization.h"
#include "engine/widgets/canvas_group.h"
#include "platform/clock.h"
#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr float kUntilLimitSeconds = 300;
// A condition that holds for only a frame or two can fall between two looks and be missed.
constexpr int kFramesBetweenLooks = 3;
constexpr int kMostSettlingFrames = 60;
constexpr int kDragFrames = 12;
// The finger rests before it lifts, so that the content stays where it was put.
constexpr float kDragRestSeconds = 0.4f;
// Long enough for a turn of the wheel to finish its glide.
constexpr float kWheelGlideSeconds = 1;

/// Where the objects of this name are and how opaque: equal from frame to frame once they have come to rest.
std::vector<std::pair<Rect, float>> posesOf(const std::string& name) {
    std::vector<std::pair<Rect, float>> poses;
    for (const Ref<Object>& object : activeObjectsNamed(name)) {
        // Opacity counts as well, so an object that stands still but is fading is not yet at rest.
        poses.emplace_back(object->canvasBounds(), CanvasGroup::inheritedAlpha(*object));
    }
    return poses;
}

// An empty result means a match. Several objects may share the name, and one of them showing the
// wanted text is enough.
std::string textMismatch(const std::string& name, const std::string& wanted) {
    const std::vector<std::string> texts = Screen().textsOf(name);
    if (std::ranges::count(texts, wanted) > 0) return {};
    if (texts.empty()) return fmt::format("\"{}\" shows no text", name);
    return fmt::format("\"{}\" shows \"{}\", not \"{}\"", name, fmt::join(texts, "\", \""), wanted);
}

// The list lives inside the function so that it exists at its first use. Other source files add to
// it while their own globals are being initialised, in an order that is not fixed between files.
std::vector<std::pair<std::string, Driver::Command>>& addedCommands() {
    static std::vector<std::pair<std::string, Driver::Command>> commands;
    return commands;
}

std::vector<Driver::ConditionReader>& addedConditions() {
    static std::vector<Driver::ConditionReader> readers;
    return readers;
}

}  // namespace

// Returns true so that a global constant can be initialised by the call, which registers the
// command before main runs. A built-in command of the same name is found first.
bool Driver::addCommand(std::string name, Command command) {
    addedCommands().emplace_back(std::move(name), std::move(command));
    return true;
}

// A reader returns an empty Condition for a line that is not its own; it throws when the line is
// its own but wrong.
bool Driver::addCondition(ConditionReader reader) {
    addedConditions().push_back(std::move(reader));
    return true;
}

struct Driver::TemporaryFolder {
    TemporaryFolder() {
        // mkdtemp replaces the X's inside the string itself, so afterwards the path holds the real
        // name. The member's initialiser has run before this body.
        if (!mkdtemp(path.data())) throw DriveError("cannot make a temporary folder");
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw for a file that cannot be removed, as a
        // destructor must not.
        fs::remove_all(path, ignored);
    }

    std::string path = fs::temp_directory_path() / "tarnwick-XXXXXX";
};

// The order matters: the data folder is settled, then locked, and only then does a game start on
// it.
Driver::Driver(DriveOptions options, std::function<void()> prepare)
    : _options(std::move(options)), _prepare(std::move(prepare)), _log(std::make_shared<Log>()) {
    if (_options.dataDir.empty()) {
        _temporaryFolder = std::make_unique<TemporaryFolder>();
        _options.dataDir = _temporaryFolder->path;
    }
    // Two plays on one folder would write over each other's saves unseen.
    _lock = std::make_unique<DataFolderLock>(_options.dataDir);
    try {
        _lock->require();
    } catch (const std::runtime_error& error) {
        throw DriveError(error.what());
    }
    launch();
    // The lock may go unheld without refusing the play. The warning waits for launch, which
    // provides the log.
    if (!_lock->unheldBecause().empty()) logWarning("{}", _lock->unheldBecause());
}

// Defined here because TemporaryFolder is a complete type only in this file, and a std::unique_ptr
// needs that to delete it.
Driver::~Driver() = default;

// Runs at the first start and at each restart. The services are set between building the game and
// starting it, so that the opening scene already finds the seed, the clock and the screen size.
void Driver::launch() {
    _game = std::make_unique<Game>(
        LaunchOptions{.dataDir = _options.dataDir, .cloudDir = _options.cloudDir, .overrides = _options.overrides});
    // The same log serves each game in turn, so errors written while one closes can still be read.
    provide<Log>(_log);
    // A restart draws the same as the first start did, so that a script plays the same on every run.
    service<Random>().seed(_options.seed);
    if (_scriptClock) service<Clock>().set(*_scriptClock);
    service<Display>().offscreenSize = _options.shotSize;
    if (_prepare) _prepare();
    if (_options.listen) {
        service<Audio>().openDevice();
        // Set once, so the times written for the lines go on counting across a restart. The frame
        // timer below starts afresh, or the new game would rush to catch up on its loading time.
        if (_listenStart == std::chrono::steady_clock::time_point()) _listenStart = std::chrono::steady_clock::now();
        _nextFrame = std::chrono::steady_clock::now();
    }
    _game->start(_options.scene);
    // The first frame also brings out errors that were logged during the start.
    step();
}

void Driver::close() {
    // The game goes first, so that errors logged while it is taken down count too.
    _game.reset();
    failOnErrors();
}

// Returns what the lines printed and stops at the first that fails. A failure reads as
// source:number: line: reason, and one in an included script carries such a prefix for each level.
std::string Driver::run(std::string_view script, std::string_view source, int firstLine) {
    int number = firstLine;
    _printed.clear();
    for (const std::string& text : split(script, '\n')) {
        try {
            ScriptLine line(text);
            if (_options.listen && !line.empty()) {
                const std::chrono::duration<double> since = std::chrono::steady_clock::now() - _listenStart;
                fmt::print(stderr, "{:8.2f} {}\n", since.count(), trimmed(text));
            }
            if (!line.empty()) execute(line);
            // Some commands run no frame, so their errors are looked for here.
            failOnErrors();
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("{}:{}: {}: {}", source, number, trimmed(text), error.what()));
        }
        ++number;
    }
    return _printed;
}

void Driver::execute(ScriptLine& line) {
    static constexpr std::pair<std::string_view, void (Driver::*)(ScriptLine&)> kCommands[] = {
        {"tap", &Driver::tap},     {"hold", &Driver::hold},     {"drag", &Driver::drag},
        {"type", &Driver::type},   {"back", &Driver::back},     {"wait", &Driver::wait},
        {"until", &Driver::until}, {"expect", &Driver::expect}, {"language", &Driver::language},
        {"tree", &Driver::tree},   {"shot", &Driver::shot},     {"include", &Driver::include},
        {"wheel", &Driver::wheel},
    };
    // Comes before the check for a game that has quit, since restarting is the one way to go on
    // after that.
    if (line.accept("restart")) return restart(line);
    if (!_game || engine().isQuitting()) throw DriveError("the game has quit");
    // Asked on a copy, so that the line itself still begins with its first word for the call
    // below.
    const bool setsClock = ScriptLine(line).accept("clock");
    if (runRecordCommand(line, _printed)) {
        if (setsClock) {
            // Once a script has used the clock command, step no longer moves the time, and restart
            // carries it over to the next game.
            _scriptClock.reset();
            _clockStopped = true;
        }
        return;
    }
    for (const auto& [name, command] : kCommands) {
        if (line.accept(name)) return (this->*command)(line);
    }
    for (const auto& [name, command] : addedCommands()) {
        if (line.accept(name)) return command(*this, line);
    }
    throw DriveError("unknown command");
}

void Driver::step() {
    if (engine().isQuitting()) return;
    if (_scriptClock) {
        _scriptClock = _scriptClock->addSeconds(kFrameSeconds);
        // Set before the game steps, so that the frame already sees its own time.
        service<Clock>().set(*_scriptClock);
    }
    if (_options.listen) {
        // Each frame has a fixed place on the time line. After a slow frame the next ones sleep
        // less, and the delay does not add up.
        _nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<float>(kFrameSeconds));
        std::this_thread::sleep_until(_nextFrame);
    }
    _game->step(kFrameSeconds);
    failOnErrors();
}

void Driver::stepSeconds(float seconds) {
    if (seconds < 0) throw DriveError("time cannot run backwards");
    // Time is rounded to whole frames: less than half a frame runs none. The loop ends early when
    // the game quits.
    for (long left = std::lround(seconds / kFrameSeconds); left > 0 && !engine().isQuitting(); --left) step();
}

void Driver::moveClock(double seconds) {
    // Both clocks must move. With only the service changed, the next step would write the script's
    // time over the jump.
    if (_scriptClock) _scriptClock = _scriptClock->addSeconds(seconds);
    service<Clock>().advanceSeconds(seconds);
}

void Driver::failOnErrors() {
    const std::vector<std::string> errors = _log->takeErrors();
    if (!errors.empty()) throw DriveError("engine error: " + errors.front());
}

// Runs at least one frame and at most kMostSettlingFrames; something that never rests is accepted
// as it is. Without an object of the name, two empty lists are equal and it returns after one
// frame.
void Driver::settle(const std::string& name) {
    for (int frame = 0; frame < kMostSettlingFrames; ++frame) {
        const auto before = posesOf(name);
        step();
        if (posesOf(name) == before) return;
    }
}

void Driver::press(const std::string& name, float seconds) {
    settle(name);
    // Aimed only after settling, or the press could land where the object was. The release uses
    // the same point even if the object moves meanwhile.
    const Vec2 point = Screen().aimAt(name, Screen::Gesture::Tap);
    input().sendPress(point);
    stepSeconds(seconds);
    input().sendRelease(point);
    step();
}

void Driver::tap(ScriptLine& line) {
    // The finger stays down for exactly one frame.
    press(line.rest("NAME"), kFrameSeconds);
}

void Driver::hold(ScriptLine& line) {
    const std::string name = line.word("NAME");
    const float seconds = line.number("SECONDS");
    line.end();
    press(name, seconds);
}

void Driver::drag(ScriptLine& line) {
    const std::string name = line.word("NAME");
    // Braces evaluate from left to right, so DX is read from the line before DY.
    const Vec2 travel{line.number("DX"), line.number("DY")};
    line.end();
    settle(name);
    const Vec2 start = Screen().aimAt(name, Screen::Gesture::Drag);
    input().sendPress(start);
    // Sends thirteen moves, the first at the start and the last at the full travel. With DX 240,
    // frame 3 has moved 60.
    for (int frame = 0; frame <= kDragFrames; ++frame) {
        input().sendMove(start + travel * static_cast<float>(frame) / kDragFrames);
        step();
    }
    stepSeconds(kDragRestSeconds);
    input().sendRelease(start + travel);
    step();
}

void Driver::wheel(ScriptLine& line) {
    const std::string name = line.word("NAME");
    // Counted towards the player, as a page is read: positive notches show what lies below.
    const float notches = line.number("NOTCHES");
    line.end();
    settle(name);
    input().sendMove(Screen().aimAt(name, Screen::Gesture::Drag));
    // A frame runs with the pointer over the object before the wheel turns.
    step();
    input().sendWheel({0, -notches});
    stepSeconds(kWheelGlideSeconds);
}

void Driver::type(ScriptLine& line) {
    const std::string text = line.rest("TEXT");
    if (!input().textFocus) throw DriveError("no text input has the focus: tap one first");
    const bool entered = text.ends_with('\n');
    // A line break at the end stands for the Enter key; entered counts as 1 and cuts it from the
    // text.
    input().sendText(text.substr(0, text.size() - entered));
    if (entered) {
        input().sendKeyDown(Key::Enter);
        input().sendKeyUp(Key::Enter);
    }
    step();
}

void Driver::back(ScriptLine& line) {
    line.end();
    input().sendKeyDown(Key::Escape);
    step();
    input().sendKeyUp(Key::Escape);
    step();
}

void Driver::wait(ScriptLine& line) {
    const float seconds = line.number("SECONDS");
    line.end();
    stepSeconds(seconds);
}

// Reads the line once and returns a check that can be repeated. The check gives an empty string
// when the condition holds and otherwise the reason why not. The names are stored by value, since
// the check may outlive the line.
Driver::Condition Driver::readCondition(ScriptLine& line) {
    if (line.accept("scene")) {
        return [name = line.rest("NAME")]() -> std::string {
            const std::string& active = scenes().active().name();
            return active == name ? "" : fmt::format("the scene is \"{}\"", active);
        };
    }
    if (line.accept("visible")) {
        return [name = line.rest("NAME")]() -> std::string {
            const bool seen = !activeObjectsNamed(name).empty() && !Screen().visible(name).empty();
            return seen ? "" : fmt::format("\"{}\" is not visible", name);
        };
    }
    if (line.accept("hidden")) {
        return [name = line.rest("NAME")]() -> std::string {
            return Screen().visible(name).empty() ? "" : fmt::format("\"{}\" is visible", name);
        };
    }
    if (line.accept("whole")) {
        return [name = line.rest("NAME")] { return Screen().wholeness(name); };
    }
    if (line.accept("text")) {
        const std::string name = line.word("NAME");
        return [name, wanted = line.rest("TEXT")] { return textMismatch(name, wanted); };
    }
    // Added readers come after the built-in words, in the order of their registration, and the
    // first to return a condition wins.
    for (const ConditionReader& reader : addedConditions()) {
        if (Condition condition = reader(line)) return condition;
    }
    throw DriveError("unknown condition");
}

void Driver::until(ScriptLine& line) {
    const Condition unmet = readCondition(line);
    const double deadline = frameTime().realNow + kUntilLimitSeconds;
    // The first look comes before a frame is run, so a condition that already holds costs no time.
    for (std::string reason = unmet(); !reason.empty(); reason = unmet()) {
        // After the game quits, step does nothing, so further waiting could not change the answer.
        if (engine().isQuitting()) throw DriveError("the game has quit");
        if (frameTime().realNow > deadline) throw DriveError(fmt::format("after {} s {}", kUntilLimitSeconds, reason));
        stepSeconds(kFramesBetweenLooks * kFrameSeconds);
    }
}

void Driver::expect(ScriptLine& line) {
    // Looks once, at the present state, and runs no frame.
    if (const std::string reason = readCondition(line)(); !reason.empty()) throw DriveError(reason);
}

void Driver::language(ScriptLine& line) {
    if (!service<Localization>().setLanguage(line.rest("NAME"))) {
        throw DriveError(fmt::format("the languages are {}", fmt::join(Localization::kLanguages, ", ")));
    }
    step();
}

void Driver::restart(ScriptLine& line) {
    line.end();
    // Read before close, while the old game is still there. A script clock needs no such care, as
    // launch sets it again.
    const std::optional<DateTime> stopped = _clockStopped ? std::optional(service<Clock>().now()) : std::nullopt;
    close();
    launch();
    if (stopped) service<Clock>().set(*stopped);
}

void Driver::tree(ScriptLine& line) {
    line.end();
    _printed += Screen().tree();
}

void Driver::shot(ScriptLine& line) {
    const fs::path given = line.rest("FILE");
    // A shared script names its pictures; they are taken only where someone asked for them.
    if (given.is_relative() && _options.shotFolder.empty()) return;
    // An absolute FILE replaces the folder when joined. A relative one goes below it: "a/b.png"
    // with "shots" gives shots/a/b.png, and the folder shots/a is made if needed.
    const fs::path file = fs::absolute(_options.shotFolder / given);
    fs::create_directories(file.parent_path());
    service<Display>().saveScreenshot(file);
}

void Driver::include(ScriptLine& line) {
    const fs::path given = line.rest("FILE");
    // A relative name starts from the folder of the including script, else from that of the main
    // script, else from the current folder when the script came from standard input or has no
    // file.
    fs::path folder = fs::current_path();
    if (!_including.empty()) {
        folder = _including.back().parent_path();
    } else if (!_options.script.empty() && _options.script != "-") {
        folder = fs::absolute(_options.script).parent_path();
    }
    std::error_code error;
    // Resolves links and ".." so that two spellings of one file compare equal in the check for a
    // circle.
    const fs::path file = fs::weakly_canonical(folder / given, error);
    std::ifstream stream;
    // Opening a directory as a stream can succeed on Linux, so it is ruled out beforehand.
    if (!error && !fs::is_directory(file, error)) stream.open(file);
    if (!stream.is_open()) throw DriveError(fmt::format("cannot read {}", (folder / given).string()));
    // The main script is not in the list, so a circle through it is noticed one round later: if
    // main includes a and a includes main, the message shows a > main > a.
    if (std::ranges::count(_including, file) > 0) {
        std::vector<std::string> chain;
        for (const fs::path& each : _including) chain.push_back(each.filename().string());
        throw DriveError(fmt::format("{} includes itself: {} > {}", given.string(), fmt::join(chain, " > "),
                                     file.filename().string()));
    }
    const std::string script{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // What the included lines print is added to what this script printed before.
    std::string printed = std::move(_printed);
    // Pushed before the run, so that nested includes start from this file's folder and see it in
    // the chain.
    _including.push_back(file);
    try {
        printed += run(script, file.filename().string());
    } catch (...) {
        // On failure the chain and the outer script's output are put back as they were before the
        // include; what the included lines had printed is dropped.
        _including.pop_back();
        _printed = std::move(printed);
        throw;
    }
    _including.pop_back();
    _printed = std::move(printed);
}

}  // namespace tw
