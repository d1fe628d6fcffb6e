#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "core/game.h"
#include "engine/audio/audio.h"
#include "engine/window/window.h"
#include "platform/device.h"

namespace {

constexpr int kBadUsage = 2;

int fail(const char* reason, int status) {
    fmt::print(stderr, "tarnwick: {}\n", reason);
    return status;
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
        tw::Game game(std::move(options));
        // The player's own computer: its language, its clipboard, its web browser and its screen saver.
        tw::provide<tw::Device>(std::make_shared<tw::DesktopDevice>());
        // The layouts are read while the window opens, once the display is connected: connecting may fork, and a child
        // forked while the reading holds an allocator's lock (the sanitizers') would wait on it for ever.
        tw::Window window("Tarnwick", "Sprites/app-icon.png", [&game] { game.readAhead(); });
        game.start(scene);
        // Only the windowed game is heard; a machine without a sound device plays on silently. The device opens once
        // the first frame is shown, which need not wait for the mixer's libraries: what the first frame started
        // sounds from then.
        window.run([] { tw::service<tw::Audio>().openDevice(); });
        return EXIT_SUCCESS;
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(error.what(), kBadUsage);
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
}
