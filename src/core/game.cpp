#include "core/game.h"

#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/scene/scenes.h"

namespace tw {
namespace {

constexpr const char* kFirstScene = "Logo";
constexpr const char* kGalleryScene = "Gallery";

}  // namespace

Game::Game(LaunchOptions options) {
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

void Game::readAhead() {
    _layouts = std::async(std::launch::async,
                          [root = service<LaunchOptions>().assetRoot] { return std::make_shared<Layouts>(root); });
}

void Game::start(const std::string& scene) {
    if (_layouts.valid()) provide<Layouts>(_layouts.get());
    const char* opening = service<Layouts>().hasScene(kFirstScene) ? kFirstScene : kGalleryScene;
    scenes().loadNow(scene.empty() ? opening : scene);
}

}  // namespace tw
