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
    /// `icon` is the path of a built PNG. `connected`, if given, is called once the display is connected, before the
    /// window opens: work started there may run on other threads beside the rest of the set-up, which forks nothing.
    /// Connecting may fork (SDL starts D-Bus), and a child forked while another thread holds an allocator's lock waits
    /// on it for ever. Throws when there is no display.
    Window(const std::string& title, const std::string& icon, const std::function<void()>& connected = {});
    ~Window();

    /// Returns when the player closes the window or the game quits. `afterFirstFrame`, if given, is called once the
    /// first frame has been drawn and handed to the screen: what the first frame need not wait for.
    void run(const std::function<void()>& afterFirstFrame = {});
    /// One pass of that loop, without its wait: handles the events, steps the game and draws, unless the window is out
    /// of sight. Answers false once the game quits.
    bool runFrame(float realSeconds);
    bool seen() const { return _sight.seen(); }
    /// A box over the window that tells the player of an error, until the player closes it.
    void showError(const std::string& message) const;
    /// The same box where no window could be opened, for as long as a display can be reached.
    static void showErrorWithoutWindow(const std::string& message);
    SDL_Window* sdlWindow() const { return _window.get(); }

private:
    struct Video {
        Video();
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
