/*
 * Reads a rig from XML into bones, slots and animations, and shares loaded rigs by path. Loading
 * looks in a table of rigs still in use, and otherwise reads the asset and parses it. The reader
 * takes bones and slots as they come, sorts the slots into drawing order and then reads the
 * animations, whose curves refer to bones and slots by index. The first mistake throws with file
 * and line, so a caller gets a whole rig or none.
 */
#include "engine/rig/rig_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/resources/resources.h"
#include "engine/strings.h"

namespace tw {
namespace {

constexpr std::string_view kSpriteFolder = "Sprites/";

/// A file of more elements than this is a mistake, not a figure.
constexpr std::size_t kMostElements = 100000;

// Fills one rig from one text, read once. The text must outlive the reader, which keeps a view of
// it to turn offsets into line numbers.
class RigReader {
public:
    RigReader(RigData& rig, std::string_view xml) : _rig(rig), _xml(xml) {}

    void read() {
        // _pending holds handles into this document, so they are good only within this call.
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(_xml.data(), _xml.size());
        if (!parsed) fail(static_cast<std::size_t>(parsed.offset), parsed.description());
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "rig") fail(root, "a rig file holds one <rig> element");
        allow(root, {"name", "default"});
        _rig.name = root.attribute("name").value();
        std::vector<std::pair<int, RigSlot>> slots;
        for (const pugi::xml_node element : root.children()) {
            if (element.type() != pugi::node_element) continue;
            count(element);
            const std::string_view kind = element.name();
            if (kind == "bone") {
                readBone(element);
            } else if (kind == "slot") {
                slots.emplace_back(integer(element, "z", 0), readSlot(element));
            } else if (kind == "animation") {
                _pending.push_back(element);
            } else {
                fail(element, fmt::format("<{}> is not part of a rig", kind));
            }
        }
        // The sort is stable, so slots of equal z keep the order of the file: z 1, 0, 0 puts the
        // second slot first, then the third, then the first. It must come before the animations
        // are read, since their curves store slot indexes.
        std::ranges::stable_sort(slots, {}, &std::pair<int, RigSlot>::first);
        for (auto& [z, slot] : slots) _rig.slots.push_back(std::move(slot));
        // Animations name slots, so they are read once every slot is known.
        for (const pugi::xml_node element : _pending) readAnimation(element);
        // The default can be checked only once the animations are read. Without one the first
        // animation in the file is taken, and a rig with no animations leaves it empty.
        const pugi::xml_attribute chosen = root.attribute("default");
        if (chosen && !_rig.animation(chosen.value()))
            fail(root, fmt::format("there is no animation \"{}\"", chosen.value()));
        if (chosen) {
            _rig.defaultAnimation = chosen.value();
        } else if (!_rig.animations.empty()) {
            _rig.defaultAnimation = _rig.animations.front().name;
        }
    }

private:
    [[noreturn]] void fail(std::size_t offset, std::string_view message) const {
        // An offset beyond the text is brought back to its end. The line is one more than the
        // number of line feeds before the offset.
        offset = std::min(offset, _xml.size());
        const auto line = 1 + std::count(_xml.begin(), _xml.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        throw std::runtime_error(fmt::format("{}:{}: {}", _rig.file, line, message));
    }
    [[noreturn]] void fail(const pugi::xml_node& element, std::string_view message) const {
        fail(static_cast<std::size_t>(element.offset_debug()), message);
    }

    void count(const pugi::xml_node& element) {
        if (++_elements > kMostElements) fail(element, "too many elements");
    }

    // An unknown attribute is an error, so a misspelt one is reported instead of being passed
    // over.
    void allow(const pugi::xml_node& element, std::initializer_list<std::string_view> names) const {
        for (const pugi::xml_attribute attribute : element.attributes()) {
            if (std::ranges::find(names, std::string_view(attribute.name())) == names.end())
                fail(element, fmt::format("<{}> has no attribute \"{}\"", element.name(), attribute.name()));
        }
    }

    std::string required(const pugi::xml_node& element, const char* name) const {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute || !*attribute.value()) fail(element, fmt::format("<{}> needs \"{}\"", element.name(), name));
        return attribute.value();
    }

    std::vector<float> numbers(const pugi::xml_node& element, const char* name) const {
        std::vector<float> result;
        for (const std::string& word : splitList(element.attribute(name).value(), ' ')) {
            float value = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            // The whole word must be used up, so "12px" fails, and the finite check turns away
            // "inf" and "nan", which from_chars accepts.
            if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
                fail(element, fmt::format("{}: \"{}\" is no number", name, word));
            result.push_back(value);
        }
        return result;
    }

    float number(const pugi::xml_node& element, const char* name, float otherwise) const {
        // A missing attribute gives the fallback, but one that is present must hold exactly one
        // number, so an empty one fails.
        if (!element.attribute(name)) return otherwise;
        const std::vector<float> values = numbers(element, name);
        if (values.size() != 1) fail(element, fmt::format("{} is one number", name));
        return values[0];
    }

    int integer(const pugi::xml_node& element, const char* name, int otherwise) const {
        const float value = number(element, name, static_cast<float>(otherwise));
        // The value is read as a float, so "2.0" passes as 2 while "2.5" fails.
        if (value != std::floor(value)) fail(element, fmt::format("{} is a whole number", name));
        return static_cast<int>(value);
    }

    std::optional<Vec2> position(const pugi::xml_node& element) const {
        if (!element.attribute("pos")) return std::nullopt;
        const std::vector<float> values = numbers(element, "pos");
        if (values.size() != 2) fail(element, "pos is \"x y\"");
        return Vec2{values[0], values[1]};
    }

    std::optional<Vec2> scale(const pugi::xml_node& element) const {
        if (!element.attribute("scale")) return std::nullopt;
        const std::vector<float> values = numbers(element, "scale");
        if (values.empty() || values.size() > 2) fail(element, "scale is one number or \"x y\"");
        // A single number serves both axes: "2" gives (2, 2) and "2 3" gives (2, 3).
        return Vec2{values[0], values.back()};
    }

    RigPose pose(const pugi::xml_node& element) const {
        return {position(element).value_or(Vec2{}), number(element, "rotation", 0),
                scale(element).value_or(Vec2{1, 1})};
    }

    Sprite sprite(const pugi::xml_node& element) const {
        const std::string path = element.attribute("sprite").value();
        if (path.empty()) return {};
        const Sprite found = Sprite::load(path.starts_with(kSpriteFolder) ? path : std::string(kSpriteFolder) + path);
        if (!found) fail(element, fmt::format("there is no sprite \"{}\"", path));
        return found;
    }

    void readBone(const pugi::xml_node& element) {
        allow(element, {"name", "parent", "pos", "rotation", "scale"});
        RigBone bone{required(element, "name"), -1, pose(element)};
        if (_rig.boneIndex(bone.name) >= 0) fail(element, fmt::format("a second bone \"{}\"", bone.name));
        if (element.attribute("parent")) {
            // The bone is not in the list yet, so it cannot be its own parent, and a parent's
            // index is smaller than its child's. Armature::boneAffines needs this order for its
            // single pass.
            bone.parent = _rig.boneIndex(element.attribute("parent").value());
            if (bone.parent < 0)
                fail(element, fmt::format("the parent \"{}\" must be a bone written above",
                                          element.attribute("parent").value()));
        }
        _rig.bones.push_back(std::move(bone));
    }

    // The bone is looked up at once, so it must be written above the slot. The slot is handed back
    // instead of stored, because its place in the rig depends on the z of the others.
    RigSlot readSlot(const pugi::xml_node& element) {
        allow(element, {"name", "bone", "sprite", "pos", "rotation", "scale", "alpha", "z"});
        RigSlot slot{required(element, "name"), _rig.boneIndex(required(element, "bone")), sprite(element),
                     pose(element), number(element, "alpha", 1)};
        if (slot.bone < 0) fail(element, fmt::format("there is no bone \"{}\"", element.attribute("bone").value()));
        // _rig.slots is still empty while slots are read, so the names seen are kept apart in
        // _slotNames.
        if (!_slotNames.emplace(slot.name).second) fail(element, fmt::format("a second slot \"{}\"", slot.name));
        return slot;
    }

    Ease ease(const pugi::xml_node& element) const {
        static const std::map<std::string, Ease, std::less<>> kEases{{"linear", Ease::Linear},
                                                                     {"in", Ease::InQuad},
                                                                     {"out", Ease::OutQuad},
                                                                     {"inout", Ease::InOutQuad},
                                                                     {"step", Ease::Step}};
        const std::string name = element.attribute("ease").as_string("linear");
        const auto found = kEases.find(name);
        if (found == kEases.end())
            fail(element, fmt::format("ease \"{}\" is none of linear, in, out, inout, step", name));
        return found->second;
    }

    void readAnimation(const pugi::xml_node& element) {
        allow(element, {"name", "length", "loop"});
        RigAnimation animation{required(element, "name"), number(element, "length", 0),
                               element.attribute("loop").as_bool()};
        if (_rig.animation(animation.name)) fail(element, fmt::format("a second animation \"{}\"", animation.name));
        if (animation.length < 0) fail(element, "length cannot be negative");
        // Keys are gathered by kind of target, index and channel, so each channel of a target ends
        // as one curve. The time stands beside the key for sorting.
        std::map<std::tuple<bool, int, RigChannel>, std::vector<std::pair<float, Keyframes::Key>>> curves;
        std::map<int, std::vector<std::pair<float, Sprite>>> sprites;
        float last = 0;
        for (const pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            count(child);
            const std::string_view kind = child.name();
            const float time = number(child, "time", 0);
            if (time < 0) fail(child, "time cannot be negative");
            // The bound holds only for a written length; a length of 0 is filled in below from the
            // times.
            if (animation.length > 0 && time > animation.length)
                fail(child, fmt::format("time {} lies beyond the animation's length {}", time, animation.length));
            last = std::max(last, time);
            if (kind == "event") {
                allow(child, {"time", "name"});
                animation.events.push_back({time, required(child, "name")});
                continue;
            }
            if (kind != "key") fail(child, fmt::format("<{}> is not part of an animation", kind));
            const bool onSlot = child.attribute("slot");
            // The two flags are equal when the key names both or neither, and either is an error.
            if (onSlot == static_cast<bool>(child.attribute("bone")))
                fail(child, "a key names either a bone or a slot");
            int target = 0;
            if (onSlot) {
                allow(child, {"slot", "time", "pos", "rotation", "scale", "alpha", "sprite", "ease"});
                target = _rig.slotIndex(child.attribute("slot").value());
                if (target < 0) fail(child, fmt::format("there is no slot \"{}\"", child.attribute("slot").value()));
            } else {
                allow(child, {"bone", "time", "pos", "rotation", "scale", "ease"});
                target = _rig.boneIndex(child.attribute("bone").value());
                if (target < 0) fail(child, fmt::format("there is no bone \"{}\"", child.attribute("bone").value()));
            }
            const Ease how = ease(child);
            // One key feeds each channel it names, all with the same time and ease: pos="3 4" adds
            // 3 to X and 4 to Y.
            const auto add = [&](RigChannel channel, float value) {
                curves[{onSlot, target, channel}].push_back({time, {time, value, how}});
            };
            if (const auto moved = position(child)) {
                add(RigChannel::X, moved->x);
                add(RigChannel::Y, moved->y);
            }
            if (child.attribute("rotation")) add(RigChannel::Rotation, number(child, "rotation", 0));
            if (const auto scaled = scale(child)) {
                add(RigChannel::ScaleX, scaled->x);
                add(RigChannel::ScaleY, scaled->y);
            }
            if (child.attribute("alpha")) add(RigChannel::Alpha, number(child, "alpha", 1));
            // An empty attribute keys an empty sprite, while a missing one leaves the earlier
            // sprite standing.
            if (child.attribute("sprite")) sprites[target].emplace_back(time, sprite(child));
        }
        // The latest time of any key or event serves as the length: keys at 0 and 0.4 and an event
        // at 1.2 give 1.2. An animation with nothing in it keeps 0.
        if (animation.length <= 0) animation.length = last;
        // Keys may be written in any order; those of one moment keep theirs.
        for (auto& [where, keys] : curves) {
            std::ranges::stable_sort(keys, {}, &std::pair<float, Keyframes::Key>::first);
            RigCurve curve{std::get<1>(where), std::get<0>(where), std::get<2>(where), {}};
            for (const auto& [time, key] : keys) curve.keys.keys.push_back(key);
            animation.curves.push_back(std::move(curve));
        }
        for (auto& [slot, keys] : sprites) {
            std::ranges::stable_sort(keys, {}, &std::pair<float, Sprite>::first);
            animation.sprites.push_back({slot, std::move(keys)});
        }
        // Armature::raiseEvents runs through them in this order, so events of one moment are
        // raised in the order of the file.
        std::ranges::stable_sort(animation.events, {}, &RigEvent::time);
        _rig.animations.push_back(std::move(animation));
    }

    RigData& _rig;
    std::string_view _xml;
    std::vector<pugi::xml_node> _pending;
    std::set<std::string, std::less<>> _slotNames;
    std::size_t _elements = 0;
};

// The pointers are weak, so the table does not keep a rig alive. An entry whose rig is gone stays
// until load replaces it.
std::map<std::string, std::weak_ptr<const RigData>, std::less<>>& loaded() {
    static std::map<std::string, std::weak_ptr<const RigData>, std::less<>> rigs;
    return rigs;
}

}  // namespace

// Needs sorted keys and at least one of them. The last key at or before `time` holds; before the
// first key, the first one does. With keys at 0.5 and 1, times 0.2 and 0.9 give the first, and 1
// the second.
const Sprite& RigSpriteKeys::at(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &std::pair<float, Sprite>::first);
    return next == keys.begin() ? next->second : next[-1].second;
}

std::shared_ptr<const RigData> RigData::parse(std::string file, std::string_view xml) {
    auto rig = std::make_shared<RigData>();
    // The file name must be set before reading, since the error messages quote it.
    rig->file = std::move(file);
    RigReader(*rig, xml).read();
    return rig;
}

std::shared_ptr<const RigData> RigData::load(std::string_view path) {
    auto& rigs = loaded();
    const auto known = rigs.find(path);
    if (known != rigs.end()) {
        if (auto rig = known->second.lock()) return rig;
    }
    const std::string file = std::string(path) + ".xml";
    const std::optional<std::string> text = readAsset(file);
    if (!text) throw std::runtime_error(fmt::format("there is no rig \"{}\" ({} is missing)", path, file));
    std::shared_ptr<const RigData> rig = parse(file, *text);
    // Stored only after parsing has succeeded, so a faulty rig leaves the table as it was and the
    // next load tries again.
    rigs.insert_or_assign(std::string(path), rig);
    return rig;
}

// The pointer leads into the rig's own list, so it holds only while the rig lives. An unknown name
// gives null.
const RigAnimation* RigData::animation(std::string_view name) const {
    const auto found = std::ranges::find(animations, name, &RigAnimation::name);
    return found == animations.end() ? nullptr : &*found;
}

// Gathers the sprites that the slots have at rest, without repeats and in slot order; sprites
// keyed by animations are not among them.
std::vector<Sprite> RigData::standingPictures() const {
    std::vector<Sprite> found;
    const auto add = [&](const Sprite& sprite) {
        if (sprite && std::ranges::find(found, sprite) == found.end()) found.push_back(sprite);
    };
    for (const RigSlot& slot : slots) add(slot.sprite);
    return found;
}

int RigData::boneIndex(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &RigBone::name);
    return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
}

// The index counts the slots in drawing order, as they stand after sorting; -1 means no such slot.
int RigData::slotIndex(std::string_view name) const {
    const auto found = std::ranges::find(slots, name, &RigSlot::name);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

}  // namespace tw
