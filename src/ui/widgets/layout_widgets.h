#pragma once

#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class EHBasicRedDotController;
class Image;
class ScrollView;

/// A horizontal list that glides to the child nearest its middle, shows that child full size and bright and the
/// others small and faint, and tells `target` (or its parents) the index in focus with "REC_ScrollRectChangeToIndex".
class ScrollRectSnap : public Component {
public:
    static constexpr char kFocusMessage[] = "REC_ScrollRectChangeToIndex";

    std::vector<float> points;
    Ref<ScrollView> scroll;
    bool LerpH = false;
    float targetH = 0;
    int tarIndex = 0;
    bool isMovingByButton = false;
    int lastIndex = -1;
    Ref<Object> target;

    void DragEnd();
    void OnDrag();
    void MoveNext();
    void MovePrevious();
    void MoveTo(int index);
    void RefreshPoints();
    void EndLerp();
    /// The point nearest to a content position; the lower index on a tie.
    static int nearestPoint(const std::vector<float>& points, float x);

private:
    void start() override;
    void update() override;
    void styleChildren(bool instant);
};

/// A bar that folds its viewport open and shut with one button.
class EHShowTopDownAnim : public Component {
public:
    Ref<Object> viewport;
    bool showState = true;
    Ref<Object> button;
    /// The badge on what the panel holds; cleared once the player has folded the panel either way.
    Ref<EHBasicRedDotController> redDotController;

    void TopDownBtnTapped();

private:
    void start() override;
    void fold(bool open);
};

/// Keeps its rectangle a fixed distance below the end of a scroll content.
class EHMoveByContent : public Component {
public:
    float offset = 0;
    Ref<Object> content;

    void OnValueChanged();
};

/// Moves a marker to every press, showing it afresh so that its appearance plays again.
class EHClickManager : public Component {
public:
    Ref<Object> clicker;

private:
    void update() override;
};

/// Shows one of its sprites, drawn at random when it starts.
class RandomSprite : public Component {
public:
    std::vector<Sprite> sps;

private:
    void start() override;
};

/// Where one underline of a text lies.
struct SingleUnderline {
    Vec2 Pos;
    Vec2 Size;
};

class changeColor4 : public Component {};

}  // namespace tw
