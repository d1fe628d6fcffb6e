#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/geometry.h"
#include "engine/window/window_sight.h"

union SDL_Event;
struct SDL_Window;

namespace tw {

/// The desktop window of the running engine, and the loop that steps and draws it. It opens in portrait, to fit the
/// desktop. While it is minimised the game goes on and nothing is drawn.
class Window {
public:
    /// `icon` is the path of a built PNG. `meanwhile`, if given, is called once SDL has started what it forks (D-Bus),
    /// before it connects to the display and opens the window, so that work which it starts on other threads runs
    /// beside them: a child forked while another thread holds an allocator's lock (the sanitizers') waits on it for
    /// ever. Throws when there is no display.
    Window(const std::string& title, const std::string& icon, const std::function<void()>& meanwhile = {});
    ~Window();

    /// Returns when the player closes the window or the game quits. `afterFirstFrame`, if given, is called once the
    /// first frame has been drawn and handed to the screen: what the first frame need not wait for.
    void run(const std::function<void()>& afterFirstFrame = {});
    /// One pass of that loop, without its wait: handles the events, steps the game and draws, unless the window is out
    /// of sight. Answers false once the game quits.
    bool runFrame(float realSeconds);
    bool seen() const { return _sight.seen(); }
    SDL_Window* sdlWindow() const { return _window.get(); }

private:
    struct Video {
        explicit Video(const std::function<void()>& meanwhile);
        ~Video();
    };

    void handle(const SDL_Event& event);
    void followTextFocus();
    Vec2 size() const;

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    WindowSight _sight;
};

}  // namespace tw
