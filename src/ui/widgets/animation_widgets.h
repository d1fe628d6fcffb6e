#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tw {

class CanvasGroup;
class Image;
class Text;

/// Flips an image through a list of sprites, a tenth of `Speed` of a sprite each frame.
class EHLightAnim : public Component {
public:
    Ref<Image> image;
    std::vector<Sprite> sprites;
    float Speed = 1;
    float count = 0;
    int currIndex = 0;

    /// One frame's step.
    void stepFrame();

protected:
    void update() override { stepFrame(); }
};

/// The same over every sprite of a special-hire folder.
class EHFrameAnim : public EHLightAnim {
public:
    static constexpr char kFolder[] = "Sprites/AnimationImage/SpecialHireImage/";
    std::string fileName;

private:
    void wake() override;
};

/// The promotion banner: it plays in Simplified Chinese and shows a fixed picture in the other languages.
class EHFrameImageAnim : public EHLightAnim {
public:
    Sprite spritesEn;
    Sprite spritesCNT;

private:
    void wake() override;
    void update() override;
};

/// Fades or tints every image below it, and its texts when asked, as one.
class SpriteRendererGroup : public Component {
public:
    bool effectUIImages = false;
    bool effectUITexts = false;
    float _alpha = 1;

    float alpha() const;
    void setAlpha(float alpha);
    Color color() const;
    void setColor(Color color);
    static Tween DOColor(Ref<SpriteRendererGroup> group, Color to, float seconds);

private:
    template <class Visit>
    void forEachMember(Visit visit) const;
};

/// Makes its image follow the alpha of the canvas group above it.
class SpriteAlphaHelper : public Component {
public:
    Ref<CanvasGroup> parentCg;
    Ref<Image> sp;
    Color color;

private:
    void wake() override;
    void update() override;
};

/// A text that pulses in opacity, and in size when asked, while it is enabled.
class TextFlash : public Component {
public:
    Ref<Text> main;
    bool needMagnify = false;
    int maxFontSize = 40;
    int minFontSize = 36;
    float maxFontOpacity = 1;
    float minFontOpacity = 0.4f;
    float duration = 1;
    Timeline sq;

private:
    void wake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tw
