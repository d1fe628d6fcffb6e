#pragma once

namespace tw {

/// What the desktop says has become of the window.
enum class WindowChange { Minimised, Hidden, Restored, Shown, Exposed };

/// Whether the window can be seen, followed from its events. A minimised or hidden window draws and shows nothing, so
/// that a game left in the background costs no drawing; the game itself goes on.
class WindowSight {
public:
    /// Answers whether the window became seen or unseen by this change.
    bool follow(WindowChange change);
    bool seen() const { return !_minimised && !_hidden; }

private:
    // Apart, since a minimised window may also be hidden, and showing it again does not restore it.
    bool _minimised = false;
    bool _hidden = false;
};

}  // namespace tw
