#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/scene/engine.h"
#include "platform/launch_options.h"

namespace tw {

class Layouts;

/// One whole game, from launch to close. Make it, `provide` any services of your own, start it, then step it or hand
/// it to a window. Destroying it closes the game as a player would, and another can then be made.
class Game {
public:
    /// Throws when the assets are missing or an override is wrong.
    explicit Game(LaunchOptions options);
    /// Takes the focus away and pauses first, which is when the game saves.
    ~Game();

    /// Starts reading the layouts, the index of pictures and the texts on a thread of their own, which `start` then
    /// waits for: a launch opens its window meanwhile.
    void readAhead();
    /// Waits for what `readAhead` reads and puts it in place, as `start` does first; nothing if it was not started.
    void takeReadAhead();
    /// Loads the named scene, or the one that the game opens with. Throws `LayoutError`.
    void start(const std::string& scene = {});
    void step(float realSeconds) { _engine.step(realSeconds); }

private:
    struct ReadAhead;

    Engine _engine;
    std::future<std::shared_ptr<ReadAhead>> _readAhead;
};

}  // namespace tw
