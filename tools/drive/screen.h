#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace tw {

/// The active objects with this name, or whose path ends in it, in tree order.
std::vector<Ref<Object>> activeObjectsNamed(std::string_view name);

/// What a player would see at this moment. Valid until the game is stepped.
class Screen {
public:
    Screen();

    /// Whether some of the object, or of what is below it, is on the screen. It may lie behind something else.
    bool shows(const Object& object) const;
    std::vector<Ref<Object>> visible(std::string_view name) const;
    /// The visible texts on and below the visible objects of this name, without tags.
    std::vector<std::string> textsOf(std::string_view name) const;
    /// A line for each visible object.
    std::string tree() const;

    enum class Gesture { Tap, Drag };
    /// A point at which the gesture reaches an object of this name; throws `DriveError` with the reason if none does.
    Vec2 aimAt(std::string_view name, Gesture gesture) const;
    /// The same for one object.
    Vec2 aimAt(Object& object, Gesture gesture) const;
    /// Why no visible object of this name is shown whole, or "" when one is: none of what it draws is cut off by a
    /// scroll view or the screen's edge, and nothing drawn over it covers any of it (its neighbours in a list aside).
    std::string wholeness(std::string_view name) const;

private:
    /// Of an object and everything below it.
    struct Drawn {
        /// The place of its lowest graphic in the drawing order, and of the object's own highest.
        std::size_t lowest = 0;
        std::size_t own = 0;
        bool seen = false;
        bool ownSeen = false;
        /// The part in view of its own graphic, or else of the first one below it.
        Rect area;
        /// The place of the highest graphic below it, all that it draws, and whether any of that is cut off.
        std::size_t highest = 0;
        Rect bounds{{1, 1}, {0, 0}};
        bool cut = false;
        /// The first graphic below it that is cut off, and by how much.
        const Object* cutAt = nullptr;
        Vec2 cutBy;
    };
    struct Seen {
        const Object* object;
        Rect area;
    };

    std::string wholeness(const Object& object) const;

    bool isOwnGraphicSeen(const Object& object) const;
    bool reaches(const Object& object, const Ref<Object>& hit, Gesture gesture) const;
    void describe(const Object& parent, int depth, std::string& lines) const;

    std::unordered_map<const Object*, Drawn> _drawn;
    /// The graphics seen, in the drawing order.
    std::vector<std::pair<std::size_t, Seen>> _seen;
};

}  // namespace tw
