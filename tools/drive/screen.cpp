/*
 * Takes stock of what the scenes draw and answers questions about it: what is in view, what it
 * says, where a finger can reach it and whether it is whole. The constructor walks the draw order
 * once and files each graphic under its object and that object's ancestors; a higher index is
 * drawn later, so on top. The queries read that record, but look up names and hits in the live
 * scenes, so a `Screen` has to be built afresh once the game has moved on.
 */
#include "drive/screen.h"

#include "drive/script.h"
#include "engine/input/hit_test.h"
#include "engine/scene/scenes.h"
#include "engine/strings.h"
#include "engine/text/rich_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/draw_order.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

constexpr float kFaintestSeen = 0.01f;
/// Less than this of a cut or a cover is a rounding, not a fault: canvas units.
constexpr float kWholeTolerance = 1;
/// Where on an object a finger is tried, in fractions of it.
constexpr Vec2 kAimPoints[] = {{0.5f, 0.5f},   {0.25f, 0.5f},  {0.75f, 0.5f},  {0.5f, 0.25f},  {0.5f, 0.75f},
                               {0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}, {0.5f, 0.01f}};

void collectNamed(const Object& parent, std::string_view name, std::vector<Ref<Object>>& found) {
    for (const auto& child : parent.ownedChildren()) {
        if (!child->activeInHierarchy()) continue;
        // The name matches the end of a path in whole parts: "Panel/OK" finds "Shop/Panel/OK" but
        // not "Shop/SubPanel/OK", thanks to the leading slashes. The first test is a cheap one
        // that spares building the path for the rest.
        if (name.ends_with(child->name) && ('/' + child->path()).ends_with('/' + std::string(name))) {
            found.emplace_back(child.get());
        }
        collectNamed(*child, name, found);
    }
}

/// Unlike `Rect::empty`, this lets a point pass: a rig or a text may have no size.
bool isInsideOut(const Rect& rect) {
    return rect.width() < 0 || rect.height() < 0;
}

// An inside-out `a` stands for nothing gathered yet and gives way to `b`; a point still counts.
Rect unite(const Rect& a, const Rect& b) {
    if (isInsideOut(a)) return b;
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool covers(const Rect& over, const Rect& under) {
    const Rect shared = over.intersection(under);
    return shared.width() > kWholeTolerance && shared.height() > kWholeTolerance;
}

std::string shownText(const Text& text) {
    return text.richText ? plainText(text.text()) : text.text();
}

}  // namespace

std::vector<Ref<Object>> activeObjectsNamed(std::string_view name) {
    std::vector<Ref<Object>> found;
    for (const auto& scene : scenes().all()) collectNamed(scene->root(), name, found);
    return found;
}

Screen::Screen() {
    const std::vector<DrawItem> items = drawOrder();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& [graphic, rect, state] = items[index];
        if (!graphic) continue;
        const Rect full = state.paint.transform.bounds(rect);
        const Rect area = full.intersection(state.paint.clip);
        // A graphic that has no size to begin with is not held to its empty area, and one whose
        // own colour is transparent still counts when it takes taps, as it can stop a finger. A
        // paint alpha at or below the limit rules out both.
        const bool seen = !isInsideOut(area) && (rect.empty() || !area.empty()) && state.paint.alpha > kFaintestSeen &&
                          (graphic->color.a > kFaintestSeen || graphic->takesTaps);
        // What the clip and the canvas edge take away together: a graphic 100 wide with 30 beyond
        // the edge loses 30.
        const Vec2 lost = full.size() - area.intersection(kCanvasRect).size();
        // An empty text shows nothing, whatever the size of its box.
        const auto* text = dynamic_cast<const Text*>(graphic);
        const bool shown = seen && !(text && text->text().empty());
        const bool cut = shown && (lost.x > kWholeTolerance || lost.y > kWholeTolerance);
        if (shown) _seen.push_back({index, Seen{&graphic->object(), area}});
        for (const Object* holder = &graphic->object(); holder; holder = holder->parent().get()) {
            // Indexes rise through the walk, so the entry made at the first graphic keeps the
            // lowest one. It is made for an unseen graphic too, so that `shows` answers from it
            // and does not fall back on the rectangle.
            Drawn& drawn = _drawn.try_emplace(holder, Drawn{index}).first->second;
            const bool isOwn = holder == &graphic->object();
            if (isOwn) drawn.own = index;
            if (!seen) continue;
            if (shown) {
                drawn.highest = index;
                drawn.bounds = unite(drawn.bounds, full);
            }
            if (cut && !drawn.cut) {
                drawn.cut = true;
                drawn.cutAt = &graphic->object();
                drawn.cutBy = lost;
            }
            // An object is aimed at by its own graphic when that is seen, and otherwise by the
            // first seen one below it.
            if (isOwn || !drawn.seen) drawn.area = area;
            drawn.seen = true;
            drawn.ownSeen = drawn.ownSeen || isOwn;
        }
    }
}

bool Screen::shows(const Object& object) const {
    if (const auto drawn = _drawn.find(&object); drawn != _drawn.end()) return drawn->second.seen;
    // What has nothing to draw, a collider for one, goes by its rectangle.
    return object.activeInHierarchy() && !object.inChildren<Graphic>() && object.canvasBounds().overlaps(kCanvasRect) &&
           CanvasGroup::inheritedAlpha(object) > kFaintestSeen;
}

// An object also counts as shown for the sake of a descendant, so a text needs this stricter test
// before its words count as on screen.
bool Screen::isOwnGraphicSeen(const Object& object) const {
    const auto drawn = _drawn.find(&object);
    return drawn != _drawn.end() && drawn->second.ownSeen;
}

std::vector<Ref<Object>> Screen::visible(std::string_view name) const {
    std::vector<Ref<Object>> found = activeObjectsNamed(name);
    std::erase_if(found, [this](const Ref<Object>& object) { return !shows(*object); });
    return found;
}

std::vector<std::string> Screen::textsOf(std::string_view name) const {
    std::vector<std::string> texts;
    for (const Ref<Object>& object : visible(name)) {
        // When one match lies within another, the inner texts are listed for both.
        for (const Ref<Text>& text : object->allInChildren<Text>(Search::ActiveOnly)) {
            if (text->enabled() && isOwnGraphicSeen(text->object())) texts.push_back(shownText(*text));
        }
    }
    return texts;
}

std::string Screen::tree() const {
    std::string lines;
    for (const auto& scene : scenes().all()) {
        if (!scene->name().empty()) lines += fmt::format("scene {}\n", scene->name());
        describe(scene->root(), 1, lines);
    }
    return lines;
}

void Screen::describe(const Object& parent, int depth, std::string& lines) const {
    for (const auto& child : parent.ownedChildren()) {
        if (!shows(*child)) continue;
        lines += std::string(2 * depth, ' ') + child->name;
        if (controlOf(*child) == child.get()) lines += answersTaps(*child) ? " [tap]" : " [disabled]";
        if (const Ref<Text> text = child->get<Text>(); text && isOwnGraphicSeen(*child)) {
            lines += fmt::format(" \"{}\"", replaceAll(shownText(*text), "\n", "\\n"));
        }
        lines += '\n';
        describe(*child, depth + 1, lines);
    }
}

bool Screen::reaches(const Object& object, const Ref<Object>& hit, Gesture gesture) const {
    const Ref<Object> control = controlOf(hit);
    // A button has to take the tap itself: a hit on another control inside it does not count.
    if (gesture == Gesture::Tap && object.get<Button>()) return control == &object;
    if (!hit || hit->isWithin(object)) return true;
    // Something that takes no taps itself is reached through whatever lies beneath it.
    const auto drawn = _drawn.find(&object);
    if (drawn == _drawn.end()) return !control || object.isWithin(*control);
    // With graphics from index 12 up, a hit drawn at 7 lies beneath and passes, and one at 20 is a
    // cover.
    return _drawn.at(hit.get()).own < drawn->second.lowest;
}

Vec2 Screen::aimAt(Object& object, Gesture gesture) const {
    const Ref<Button> button = object.get<Button>();
    if (gesture == Gesture::Tap && button && !answersTaps(object)) {
        throw DriveError(fmt::format("\"{}\" is disabled", object.path()));
    }
    const auto drawn = _drawn.find(&object);
    const Rect area = drawn != _drawn.end() ? drawn->second.area : object.canvasBounds().intersection(kCanvasRect);
    for (const Vec2 fractions : kAimPoints) {
        const Ref<Object> hit = objectAt(area.at(fractions));
        if (!reaches(object, hit, gesture)) continue;
        // The press may land on a control around or beneath the object. If that one is disabled
        // the search ends here, without trying the remaining points.
        const Ref<Object> control = controlOf(hit);
        if (gesture == Gesture::Tap && control && !answersTaps(*control)) {
            throw DriveError(fmt::format("\"{}\" is disabled", control->path()));
        }
        return area.at(fractions);
    }
    const Ref<Object> cover = objectAt(area.centre());
    // No point would do, and the centre tells why: a hit below the object's lowest graphic means
    // that taps fall through, a higher one is the cover. An object with no graphics has 0 as its
    // lowest, so it is reported as covered when something is hit.
    if (!cover || _drawn.at(cover.get()).own < (drawn != _drawn.end() ? drawn->second.lowest : 0)) {
        throw DriveError(fmt::format("\"{}\" lets taps through", object.path()));
    }
    throw DriveError(fmt::format("\"{}\" is covered by \"{}\"", object.path(), cover->path()));
}

// An empty answer means whole. The faults are tried in turn and the first is reported: nothing
// drawn, cut off, covered.
std::string Screen::wholeness(const Object& object) const {
    const auto drawn = _drawn.find(&object);
    if (drawn == _drawn.end() || !drawn->second.seen) return fmt::format("\"{}\" draws nothing", object.path());
    if (drawn->second.cut) {
        return fmt::format("\"{}\" is cut off: \"{}\" loses {:.0f} x {:.0f}", object.path(),
                           drawn->second.cutAt->path(), drawn->second.cutBy.x, drawn->second.cutBy.y);
    }
    // Neighbours in the same list may overlap a little at their edges; what matters is what lies over the list.
    const Ref<ScrollView> list = object.inParents<ScrollView>();
    for (const auto& [index, seen] : _seen) {
        if (index <= drawn->second.highest || seen.object->isWithin(object)) continue;
        if (list && seen.object->isWithin(list->object())) continue;
        if (covers(seen.area, drawn->second.bounds)) {
            return fmt::format("\"{}\" is partly under \"{}\"", object.path(), seen.object->path());
        }
    }
    return "";
}

// One whole object is enough among several of the name; otherwise the reasons are joined with ";
// ".
std::string Screen::wholeness(std::string_view name) const {
    std::string reasons;
    for (const Ref<Object>& object : visible(name)) {
        const std::string reason = wholeness(*object);
        if (reason.empty()) return "";
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    if (!reasons.empty()) return reasons;
    if (activeObjectsNamed(name).empty()) return fmt::format("no active object is named \"{}\"", name);
    return fmt::format("\"{}\" is out of view", name);
}

// The first visible object that can be reached wins, and the failures before it are dropped; they
// are thrown together when none can be.
Vec2 Screen::aimAt(std::string_view name, Gesture gesture) const {
    std::string reasons;
    for (const Ref<Object>& object : visible(name)) {
        try {
            return aimAt(*object, gesture);
        } catch (const DriveError& error) {
            reasons += (reasons.empty() ? "" : "; ") + std::string(error.what());
        }
    }
    if (!reasons.empty()) throw DriveError(reasons);
    if (activeObjectsNamed(name).empty()) throw DriveError(fmt::format("no active object is named \"{}\"", name));
    throw DriveError(fmt::format("\"{}\" is out of view", name));
}

}  // namespace tw
