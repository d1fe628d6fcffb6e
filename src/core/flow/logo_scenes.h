#pragma once

#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Text;

/// The first scene of a launch: the studio's mark in the player's language, then the opening.
class EHLogoScene : public Component {
public:
    bool showHealth = true;
    Ref<CanvasGroup> healthImg;
    Ref<Object> logoAnimCN;
    Ref<Object> logoAnimEN;

    static constexpr float kChineseFirstSeconds = 1.8f;
    static constexpr float kChineseMoreSeconds = 1.2f;
    static constexpr float kEnglishSeconds = 1.2f;

private:
    void start() override;
    Sequence IEShowLogo();
};

/// The opening animation. It hands over to the title when it ends, or by the skip button once it has been seen twice.
class EHOpenScene : public Component {
public:
    Ref<Text> publishText;
    /// Set once the move to the title has begun.
    bool flag = false;

    void gotoSwordInTheStoneScene();
    void skipAnimBtnTapped();

    static constexpr float kHandOverSeconds = 0.1f;
    /// The skip button works once the opening has handed over more often than this.
    static constexpr int kWatchesBeforeSkip = 1;

private:
    void start() override;
    Sequence IEGotoTitle();
};

}  // namespace tw
