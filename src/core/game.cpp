/*
 * Brings a game up in stages. Construction checks the asset folder and publishes the launch
 * options, from which the later stages take the asset root. The slow reading can then run on
 * another thread into a private bundle, and start installs that bundle before it loads a scene.
 * Without the early reading, start goes straight to the scene.
 */
#include "core/game.h"

#include <system_error>

#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/render/sprite_data.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "platform/log.h"

namespace tw {
namespace {

constexpr const char* kFirstScene = "Logo";
constexpr const char* kGalleryScene = "Gallery";

}  // namespace

Game::Game(LaunchOptions options) {
    // Checked before the options are moved into their service, as the message still needs the
    // root.
    if (!std::filesystem::is_directory(options.assetRoot / "layouts")) {
        throw std::runtime_error("the game's assets are not in " + options.assetRoot.string());
    }
    service<LaunchOptions>() = std::move(options);
    service<Input>();
    checkOverrides();
}

Game::~Game() {
    _engine.setFocused(false);
    _engine.setPaused(true);
}

/// What `readAhead` reads; nothing of it touches the running game until `start` puts it in place.
struct Game::ReadAhead {
    // Gathered while reading and logged only by takeReadAhead, on the thread that calls it.
    std::vector<std::string> faults;
    std::shared_ptr<Layouts> layouts;
    std::shared_ptr<SpriteLibrary> sprites;
    std::shared_ptr<Localization> texts;
};

void Game::readAhead() {
    // The root is captured by value, so the lambda itself looks up no service from the other
    // thread.
    const auto read = [root = service<LaunchOptions>().assetRoot] {
        auto read = std::make_shared<ReadAhead>();
        read->layouts = std::make_shared<Layouts>(root);
        read->sprites = std::make_shared<SpriteLibrary>(root, read->faults);
        read->texts = std::make_shared<Localization>(root, read->faults);
        return read;
    };
    try {
        _readAhead = std::async(std::launch::async, read);
    } catch (const std::system_error&) {
        // No thread can start (a process limit): `start` reads them itself.
        _readAhead = std::async(std::launch::deferred, read);
    }
}

void Game::start(const std::string& scene) {
    takeReadAhead();
    const char* opening = service<Layouts>().hasScene(kFirstScene) ? kFirstScene : kGalleryScene;
    scenes().loadNow(scene.empty() ? opening : scene);
}

void Game::takeReadAhead() {
    if (_readAhead.valid()) {
        // Blocks until the reading ends and rethrows what it threw. The future is spent
        // afterwards, so a second call does nothing.
        const std::shared_ptr<ReadAhead> read = _readAhead.get();
        Services& services = Services::current();
        // What was made meanwhile, or provided, stays.
        if (!services.find<Layouts>()) provide<Layouts>(read->layouts);
        if (!services.find<SpriteLibrary>()) provide<SpriteLibrary>(read->sprites);
        if (!services.find<Localization>()) provide<Localization>(read->texts);
        for (const std::string& fault : read->faults) logError("{}", fault);
    }
}

}  // namespace tw
