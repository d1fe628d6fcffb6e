/*
 * Drives small visual effects on images and texts: flipped frames, shared tints and fades, and a
 * looping pulse. The frame players share one stepping routine and differ in where their sprites
 * come from and when they step. The group walks its children afresh on each read or write, so it
 * holds no list that could go stale. The pulse is built once on waking, then started and paused as
 * its component is enabled and disabled.
 */
#include "ui/widgets/animation_widgets.h"

#include <cmath>

#include "engine/scene/declare.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/language/language_control.h"

namespace tw {
namespace {

// At Speed 1 the position moves 0.1 a call, so a sprite holds for about ten calls; the pace
// follows the frame rate, not the clock.
constexpr float kStepPerSpeed = 0.1f;
constexpr char kPromotionFolder[] = "animation_sales_promotion";

}  // namespace

TW_COMPONENT(EHLightAnim) {
    TW_OPTIONAL(image);
    TW_FIELD(sprites);
    TW_FIELD(Speed);
}

TW_COMPONENT(EHFrameAnim, EHLightAnim) {
    TW_FIELD(fileName);
}

TW_COMPONENT(EHFrameImageAnim, EHLightAnim) {
    TW_FIELD(spritesEn);
    TW_FIELD(spritesCNT);
}

TW_COMPONENT(SpriteRendererGroup) {
    TW_FIELD(effectUIImages);
    TW_FIELD(effectUITexts);
    TW_SETTER(alpha, setAlpha);
    TW_SETTER(color, setColor);
}

TW_COMPONENT(SpriteAlphaHelper) {
    TW_OPTIONAL(parentCg);
    TW_OPTIONAL(sp);
}

TW_COMPONENT(TextFlash) {
    TW_OPTIONAL(main);
    TW_FIELD(needMagnify);
    TW_FIELD(maxFontSize);
    TW_FIELD(minFontSize);
    TW_FIELD(maxFontOpacity);
    TW_FIELD(minFontOpacity);
    TW_FIELD(duration);
}

// Frame animations

void EHLightAnim::stepFrame() {
    if (sprites.empty()) return;
    if (!image) image = object().get<Image>();
    // Wrapping comes before the step, so a fast player can still overshoot: with 4 sprites and
    // Speed 20, count goes 0, 2, 4. Index 4 is refused by the bounds test below, and the next call
    // starts again from 0.
    if (count > static_cast<float>(sprites.size() - 1)) count = 0;
    count += Speed * kStepPerSpeed;
    const int index = static_cast<int>(count);
    if (index != currIndex && index < std::ssize(sprites)) {
        currIndex = index;
        if (image) image->setSprite(sprites[static_cast<std::size_t>(index)]);
    }
}

void EHFrameAnim::wake() {
    sprites = Sprite::loadAll(fmt::format("{}{}", kFolder, fileName));
}

void EHFrameImageAnim::wake() {
    sprites = Sprite::loadAll(fmt::format("{}{}", EHFrameAnim::kFolder, kPromotionFolder));
    if (!image) image = object().get<Image>();
    if (!image) return;
    const LanguageMode mode = LanguageControl::Current();
    // Simplified Chinese matches neither test; its picture comes from the frames that update steps
    // through.
    if (mode == LanguageMode::ENGLISH) image->setSprite(spritesEn);
    if (mode == LanguageMode::CNT) image->setSprite(spritesCNT);
}

void EHFrameImageAnim::update() {
    if (LanguageControl::Current() == LanguageMode::CN) stepFrame();
}

// The group

template <class Visit>
void SpriteRendererGroup::forEachMember(Visit visit) const {
    // Inactive children are passed over, so they keep their old colour until a later call finds
    // them active.
    for (const Ref<Image>& image : object().allInChildren<Image>(Search::ActiveOnly)) visit(*image);
    if (effectUITexts) {
        for (const Ref<Text>& text : object().allInChildren<Text>(Search::ActiveOnly)) visit(*text);
    }
}

float SpriteRendererGroup::alpha() const {
    std::optional<float> first;
    forEachMember([&first](const Graphic& member) {
        if (!first) first = member.color.a;
    });
    // The first member found speaks for the whole group; the stored value answers only when there
    // is none.
    return first.value_or(_alpha);
}

// Each member keeps its own red, green and blue; all take the same alpha.
void SpriteRendererGroup::setAlpha(float alpha) {
    _alpha = alpha;
    forEachMember([alpha](Graphic& member) { member.color.a = alpha; });
}

Color SpriteRendererGroup::color() const {
    std::optional<Color> first;
    forEachMember([&first](const Graphic& member) {
        if (!first) first = member.color;
    });
    return first.value_or(Color{});
}

void SpriteRendererGroup::setColor(Color color) {
    forEachMember([color](Graphic& member) { member.color = color; });
}

Tween SpriteRendererGroup::DOColor(Ref<SpriteRendererGroup> group, Color to, float seconds) {
    // The tween starts from the first member's colour, and each step writes one colour, alpha
    // included, to all members, so differing tints are lost.
    return tween::property(
        group, [group] { return group->color(); }, [group](Color value) { group->setColor(value); }, to, seconds);
}

// The sprite in a faded group

void SpriteAlphaHelper::wake() {
    if (!sp) sp = object().get<Image>();
    if (!parentCg) parentCg = object().inParents<CanvasGroup>();
}

void SpriteAlphaHelper::update() {
    // The whole colour is replaced on every update, so a tint set elsewhere on this image does not
    // last.
    if (sp && parentCg) sp->color = Color{}.withAlpha(parentCg->alpha);
}

// The pulsing text

void TextFlash::wake() {
    if (!main) main = object().get<Text>();
    main->fontSize = static_cast<float>(maxFontSize);
    const float half = duration / 2;
    // With the default duration of 1, opacity falls from 1 to 0.4 by 0.5 s and is back at 1 by 1
    // s, so the loop joins without a jump.
    sq = tween::timeline(*this);
    sq.insert(0, tween::fade(main, minFontOpacity, half));
    sq.insert(half, tween::fade(main, maxFontOpacity, half));
    if (needMagnify) {
        const Ref<Text> text = main;
        // Rounding keeps the font at whole sizes between the two limits.
        const auto whole = [text](float size) { text->fontSize = std::round(size); };
        sq.insert(0, tween::value(main, static_cast<float>(maxFontSize), static_cast<float>(minFontSize), half, whole));
        sq.insert(half,
                  tween::value(main, static_cast<float>(minFontSize), static_cast<float>(maxFontSize), half, whole));
    }
    sq.loops();
    sq.pause();
}

void TextFlash::onEnable() {
    // Full size and opacity are restored here because pausing may have left the text mid-pulse.
    main->fontSize = static_cast<float>(maxFontSize);
    main->color = Color{}.withAlpha(maxFontOpacity);
    sq.play();
}

void TextFlash::onDisable() {
    sq.pause();
}

}  // namespace tw
