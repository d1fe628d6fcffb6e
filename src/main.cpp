#include <fmt/format.h>

#include <csignal>
#include <new>
#include <optional>

#include <CLI/CLI.hpp>

#include "core/game.h"
#include "engine/audio/audio.h"
#include "engine/scene/engine.h"
#include "engine/window/window.h"
#include "platform/data_folder_lock.h"
#include "platform/device.h"
#include "platform/end_requests.h"
#include "platform/last_word.h"
#include "platform/log.h"
#include "platform/open_files.h"

namespace {

constexpr int kBadUsage = 2;
constexpr const char* kNoticeScene = "DataFolderNotice";
constexpr unsigned kSecondsToEnd = 10;
constexpr unsigned kSecondsAWatch = 5;
constexpr int kWatchesUnanswered = 6;

int fail(const char* reason, int status) {
    fmt::print(stderr, "tarnwick: {}\n", reason);
    return status;
}

/// Opens the notice's scene in place of the game, on no data folder, so that nothing there can touch the kingdom.
/// `named` is what the notice names: the data folder, or the file that stands where it would be.
void showNoticeInstead(tw::LaunchOptions& options, std::string& scene, const char* messageKey,
                       const std::filesystem::path& named) {
    options.overrides.push_back(fmt::format("DataFolderNotice.messageKey={}", messageKey));
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::absolute(named, ignored);
    options.overrides.push_back(fmt::format("DataFolderNotice.folder={}", (folder.empty() ? named : folder).string()));
    options.dataDir.clear();
    scene = kNoticeScene;
}

/// Whether the game ends for want of something that the system gives it (memory, files to open), which the player
/// may be able to give it: told in a box as well, whether or not its window could be opened.
bool isLimit(const std::exception& error) {
    return dynamic_cast<const std::bad_alloc*>(&error) || tw::isOpenFilesLimit(error);
}

/// Says why the game cannot go on, on standard error and in a box over its window (or where its window would be), and
/// answers the exit status.
int cannotGoOn(const std::exception& error, std::optional<tw::Window>& window) {
    tw::stopWatchingAnswers();
    const bool files = tw::isOpenFilesLimit(error);
    if (files) {
        fmt::print(stderr, "tarnwick: the system's limit on open files was reached ({})\n", error.what());
        // The box opens files of its own: those kept for it, and those of the window, which it then stands in for.
        window.reset();
        tw::releaseFilesForTheLastWord();
    } else {
        fmt::print(stderr, "tarnwick: {}\n", error.what());
    }
    // The box waits for the player; meanwhile a request to end the game ends it at once.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    try {
        const std::string message = tw::cannotGoOnMessage(error);
        if (window) {
            window->showError(message);
        } else {
            tw::Window::showErrorWithoutWindow(message);
        }
    } catch (...) {
        // Standard error has said it.
    }
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    tw::LaunchOptions options{.dataDir = tw::defaultDataDir()};
    CLI::App app("Tarnwick: hire knights, win battles, grow a castle.", "tarnwick");
    app.add_option("--data-dir", options.dataDir, "Keep saves and settings in this folder")->type_name("DIR");
    app.add_option("--cloud-dir", options.cloudDir, "Keep the stand-in cloud's saves in this folder")->type_name("DIR");
    app.add_option("--set", options.overrides, "Override a value that a scene sets")
        ->type_name("Component.field=value")
        ->allow_extra_args(false);
    std::string scene;
    // For trying out one scene, such as the widget gallery; not a player's option.
    app.add_option("--scene", scene, "Open with this scene")->type_name("NAME")->group("");
    try {
        app.parse(argc, argv);
        if (options.dataDir.empty()) return fail("--data-dir needs a folder", kBadUsage);
        // A request to end closes the game, a closed terminal or an ending desktop session among them; ending takes a
        // save and a second or two, and a game that has not ended by then is held where it cannot answer.
        tw::endUnansweredRequests(kSecondsToEnd);
        tw::sayWhyOnFaults();
        tw::keepFilesForTheLastWord();
        // Held until the game has quit and saved, so that no other game plays the same kingdom meanwhile and writes
        // over it when it quits.
        const tw::DataFolderLock lock(options.dataDir);
        if (lock.state() == tw::DataFolderLock::State::HeldElsewhere) {
            showNoticeInstead(options, scene, "KINGDOM_OPEN_ELSEWHERE", options.dataDir);
        } else if (lock.state() == tw::DataFolderLock::State::NotAFolder) {
            showNoticeInstead(options, scene, "DATA_FOLDER_NOT_A_FOLDER", lock.notAFolder());
        }
        tw::Game game(std::move(options));
        if (!lock.unheldBecause().empty()) tw::logWarning("{}", lock.unheldBecause());
        // The player's own computer: its language, its clipboard, its web browser and its screen saver.
        tw::provide<tw::Device>(std::make_shared<tw::DesktopDevice>());
        // The layouts are read while the window opens, once the display is connected: connecting may fork, and a child
        // forked while the reading holds an allocator's lock (the sanitizers') would wait on it for ever.
        std::optional<tw::Window> window;
        try {
            window.emplace("Tarnwick", "Sprites/app-icon.png", [&game] { game.readAhead(); });
        } catch (const std::exception& error) {
            if (isLimit(error)) return cannotGoOn(error, window);
            throw;
        }
        try {
            game.start(scene);
        } catch (const std::exception& error) {
            // Only these tell the player; a scene that is not there is for whoever asked for it.
            if (isLimit(error)) return cannotGoOn(error, window);
            throw;
        }
        try {
            // Only the windowed game is heard; a machine without a sound device plays on silently. The device opens
            // once the first frame is shown, which need not wait for the mixer's libraries: what the first frame
            // started sounds from then.
            // A loop that stops answering for half a minute is held where it cannot go on.
            tw::watchAnswers(kSecondsAWatch, kWatchesUnanswered);
            window->run([] { tw::service<tw::Audio>().openDevice(); });
            tw::stopWatchingAnswers();
            if (const std::exception_ptr failure = tw::engine().failure()) std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            return cannotGoOn(error, window);
        }
        return EXIT_SUCCESS;
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(error.what(), kBadUsage);
    } catch (const std::exception& error) {
        std::optional<tw::Window> none;
        if (isLimit(error)) return cannotGoOn(error, none);
        return fail(error.what(), EXIT_FAILURE);
    }
}
