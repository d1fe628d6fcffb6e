#pragma once

#include <span>

struct SDL_Rect;
struct SDL_Window;

namespace tw {

/// Shows parts of a window's back buffer without swapping it, where the desktop's OpenGL offers that (an X display
/// whose GLX copies a sub-buffer). A copy leaves the back buffer as it was, so the next frame need only paint what
/// changed over it; a swap leaves it undefined. The copy does not wait for the screen's turn.
class PartPresenter {
public:
    /// Finds out whether the window's OpenGL can copy parts; call with the renderer's context current.
    explicit PartPresenter(SDL_Window* window);

    bool available() const { return _copy != nullptr; }
    /// Copies these rectangles, in the window's pixels from its upper left corner, from its back buffer into it. The
    /// renderer's commands must have been flushed.
    void show(std::span<const SDL_Rect> rects, int windowHeight) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    CopyFunction _copy = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
};

}  // namespace tw
