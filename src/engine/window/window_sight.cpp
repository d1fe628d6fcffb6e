#include "engine/window/window_sight.h"

namespace tw {

bool WindowSight::follow(WindowChange change) {
    const bool before = seen();
    switch (change) {
        case WindowChange::Minimised: _minimised = true; break;
        case WindowChange::Hidden: _hidden = true; break;
        case WindowChange::Restored: _minimised = false; break;
        case WindowChange::Shown: _hidden = false; break;
        // Only a window in sight is given its pixels to draw again.
        case WindowChange::Exposed: _minimised = _hidden = false; break;
    }
    return seen() != before;
}

}  // namespace tw
