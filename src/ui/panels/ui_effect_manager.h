#pragma once

#include "core/persistent_singleton.h"
#include "engine/tween/tween.h"

namespace tw {

class Image;
class ScrollView;

namespace tags {
/// A panel whose opening or closing is under way; its own tag comes back at the end.
inline constexpr char isAnim[] = "isAnim";
}  // namespace tags

/// Opens and closes the panels that live in their scenes: a slide from above over a darkening background, a slide from
/// the left, a pop by scale and a drop from the top. Every opening pushes the panel on the back key's stack and every
/// closing pops it and posts "RefreshState", so that whatever shows the game's state behind the panel redraws. A panel
/// that is still moving ignores further calls, so double taps do no harm.
class UIEffectManager : public PersistentSingleton<UIEffectManager> {
public:
    /// Where the drop from the top starts and the lift ends.
    float offsetY = 1500;

    void showAnimFadeIn(Ref<Object> panel);
    void hideAnimFadeOut(Ref<Object> panel);
    void showAnimFadeInByXaxis(Ref<Object> panel);
    /// The slide from the left for a band that is part of the screen it slides over rather than a panel the player
    /// opened: it stays off the back key's stack, so that the key goes on to what lies under it.
    void showBandByXaxis(Ref<Object> panel);
    void hideAnimFadeOutByXaxis(Ref<Object> panel);
    void showAnimFadeInByScale(Ref<Object> panel);
    void hideAnimFadeOutByScale(Ref<Object> panel);
    void showAnimFromTop(Ref<Object> panel);
    void hideAnimToTop(Ref<Object> panel);
    void showUpgradeEffect(Ref<Image> image);
    void ScrollToTop(Ref<ScrollView> scroll);
    void ScrollToTopNoDelay(Ref<ScrollView> scroll);
    /// Applies the language's font to the panel's texts, unless it is tagged as done.
    void CheckWindowFont(Object& panel);

private:
    enum class Axis { Y, X };
    void closed();
    void slideIn(const Ref<Object>& panel, Axis axis, bool stacked = true);
    void slideOut(const Ref<Object>& panel, Axis axis);
    Sequence settleShrunk(Ref<Object> panel, Vec2 scale, Tween shrink);
    Sequence settleLifted(Ref<Object> panel);
};

}  // namespace tw
