// The ready-made tweens of objects and widgets.

#include "engine/text/rich_text.h"
#include "engine/tween/scatter.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/services.h"

namespace tw::tween {

namespace {

// Reads what place writes. The two must treat each space alike, or a tween would start from one
// coordinate system and move in another.
Vec2 positionOf(const Object& object, Space space) {
    switch (space) {
        case Space::Local: return object.localPosition();
        case Space::Canvas: return object.canvasPosition();
        case Space::World: return object.worldPosition();
        case Space::Anchored: break;
    }
    return object.anchoredPosition;
}

void place(Object& object, Space space, Vec2 position) {
    switch (space) {
        case Space::Local: return object.setLocalPosition(position);
        case Space::Canvas: return object.setCanvasPosition(position);
        case Space::World: return object.setWorldPosition(position);
        case Space::Anchored: object.anchoredPosition = position;
    }
}

Tween moveAlong(float Vec2::*axis, Ref<Object> object, Space space, float to, float seconds) {
    const auto set = [=](float value) {
        // The whole position is read again at each step and one axis replaced, so a moveX and a
        // moveY can run on the same object together.
        Vec2 position = positionOf(*object, space);
        position.*axis = value;
        place(*object, space, position);
    };
    return property(
        object, [=] { return positionOf(*object, space).*axis; }, set, to, seconds);
}

/// The point that lies `fraction` of the way along a line through `points`, by distance.
Vec2 pointAlong(const std::vector<Vec2>& points, float fraction) {
    // Needs at least one point. Fractions from 1 upwards give the last point exactly, and those
    // below 0 count as 0.
    if (fraction >= 1) return points.back();
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
    // The distance still to go. Through (0, 0), (3, 0) and (3, 4) the total is 7, so a fraction of
    // 0.5 leaves 3.5: the first leg uses 3, and 0.5 of the second leg's 4 gives (3, 0.5).
    float left = std::max(fraction, 0.0f) * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float leg = (points[i] - points[i - 1]).length();
        // The strict comparison also skips legs of no length, which would otherwise divide by
        // zero.
        if (left < leg) return mix(points[i - 1], points[i], left / leg);
        left -= leg;
    }
    // Reached when rounding leaves a little distance over after the last leg, or when every leg
    // has no length.
    return points.back();
}

/// The offsets that a shake passes through, from rest to rest.
std::vector<Vec2> jolts(const Shake& shake, float seconds) {
    constexpr int kFewestJolts = 2;
    // A vibrato of 10 over 0.5 seconds gives 5 jolts. With the rest at either end the list then
    // holds 7 offsets.
    const int count = std::max(kFewestJolts, static_cast<int>(shake.vibrato * seconds));
    Scatter& scatter = service<Scatter>();
    std::vector<Vec2> offsets(1);
    float degrees = scatter.between(0, 360);
    for (int i = 0; i < count; ++i) {
        // When fading, 5 jolts have 1, 0.8, 0.6, 0.4 and 0.2 of the full strength.
        offsets.push_back(heading(degrees) * shake.strength * (shake.fadeOut ? 1 - static_cast<float>(i) / count : 1));
        // Half a turn throws the next jolt to the opposite side, and the random part keeps it off
        // a straight line.
        degrees += 180 + scatter.between(-shake.randomness, shake.randomness);
    }
    offsets.emplace_back();
    return offsets;
}

}  // namespace

Tween value(const Target& target, float from, float to, float seconds, std::function<void(float)> show) {
    // The getter answers the given `from`, because there is no property of the target to read a
    // start from.
    return property(
        target, [from] { return from; }, std::move(show), to, seconds);
}

Tween move(Ref<Object> object, Space space, Vec2 to, float seconds) {
    const auto set = [=](Vec2 position) { place(*object, space, position); };
    return property(
        object, [=] { return positionOf(*object, space); }, set, to, seconds);
}

Tween moveX(Ref<Object> object, Space space, float to, float seconds) {
    return moveAlong(&Vec2::x, object, space, to, seconds);
}

Tween moveY(Ref<Object> object, Space space, float to, float seconds) {
    return moveAlong(&Vec2::y, object, space, to, seconds);
}

Tween jump(Ref<Object> object, Space space, Vec2 to, float height, int hops, float seconds) {
    const auto begin = [=]() -> Apply {
        // The start is read when begin is called, not when the tween is made, so earlier movement
        // of the object counts.
        return [=, from = positionOf(*object, space)](float progress) {
            // How far the current hop has come, from 0 to 1. With 2 hops, a progress of 0.25 gives
            // 0.5, where 4 * height * 0.5 * 0.5 is the full height.
            const float hop = progress * hops - std::floor(progress * hops);
            // The end is set to `to` itself, so that no rounding in the mix or the arc remains.
            place(*object, space, progress == 1 ? to : mix(from, to, progress) + Vec2{0, 4 * height * hop * (1 - hop)});
        };
    };
    // Linear, so that all hops take equally long.
    return custom(object, seconds, begin).ease(Ease::Linear);
}

Tween path(Ref<Object> object, Space space, std::vector<Vec2> points, float seconds) {
    return custom(object, seconds, [=]() mutable -> Apply {
        // The line starts where the object stands when begin is called. This also gives pointAlong
        // the one point it needs when `points` is empty.
        points.insert(points.begin(), positionOf(*object, space));
        return [=](float progress) { place(*object, space, pointAlong(points, progress)); };
    });
}

Tween shake(Ref<Object> object, float seconds, Shake shake) {
    const auto begin = [=]() -> Apply {
        return [object, offsets = jolts(shake, seconds), applied = Vec2()](float progress) mutable {
            // Whole units add and subtract without leaving a rounding error behind.
            const Vec2 exact = pointAlong(offsets, progress);
            const Vec2 offset{std::round(exact.x), std::round(exact.y)};
            // Adds the change since the last step, not the offset itself: going from 3 to -2 adds
            // -5. Other movement of the object during the shake is therefore kept, and as the last
            // offset is zero, the shake leaves no displacement when it completes.
            object->anchoredPosition += offset - std::exchange(applied, offset);
        };
    };
    return custom(object, seconds, begin).ease(Ease::Linear);
}

Tween scale(Ref<Object> object, float to, float seconds) {
    return scale(object, Vec2{to, to}, seconds);
}

Tween scale(Ref<Object> object, Vec2 to, float seconds) {
    // The field is reached through the object right here, unlike in move, where that waits for the
    // callbacks. A null reference must therefore be caught first, and it gives an empty tween. The
    // functions below do the same.
    return object ? field(object, object->scale, to, seconds) : Tween();
}

Tween scaleX(Ref<Object> object, float to, float seconds) {
    return object ? field(object, object->scale.x, to, seconds) : Tween();
}

Tween scaleY(Ref<Object> object, float to, float seconds) {
    return object ? field(object, object->scale.y, to, seconds) : Tween();
}

Tween rotate(Ref<Object> object, float toDegrees, float seconds) {
    return object ? field(object, object->rotation, toDegrees, seconds) : Tween();
}

Tween sizeDelta(Ref<Object> object, Vec2 to, float seconds) {
    return object ? field(object, object->sizeDelta, to, seconds) : Tween();
}

Tween fade(Ref<Graphic> graphic, float to, float seconds) {
    return graphic ? field(graphic, graphic->color.a, to, seconds) : Tween();
}

Tween fade(Ref<CanvasGroup> group, float to, float seconds) {
    return group ? field(group, group->alpha, to, seconds) : Tween();
}

Tween color(Ref<Graphic> graphic, Color to, float seconds) {
    return graphic ? field(graphic, graphic->color, to, seconds) : Tween();
}

Tween fontSize(Ref<Text> text, float to, float seconds) {
    return text ? field(text, text->fontSize, to, seconds) : Tween();
}

Tween typewrite(Ref<Text> text, std::string words, float seconds) {
    // Counted in shown characters, so tags take up no typing time.
    const int length = visibleLength(words);
    const auto show = [=](float typed) {
        // The cast rounds down, so 2.9 shows two characters. richPrefix closes open tags, which
        // keeps each partial text well formed. At the full length the original words are set, with
        // any tags that follow the last character.
        text->setText(typed >= length ? words : richPrefix(words, static_cast<int>(typed)));
    };
    return value(text, 0, static_cast<float>(length), seconds, show).ease(Ease::Linear);
}

}  // namespace tw::tween
