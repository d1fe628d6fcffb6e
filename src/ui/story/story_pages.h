#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Animator;
class CanvasGroup;
class Text;

/// Leaves the story: marks it as played and loads the home scene, unless the partner upload still runs.
bool leaveStory();

/// One comic page of the story. A tap shows its text, the next tap turns it; the last page first opens a dialog.
class NewOpTap : public Component {
public:
    Ref<Animator> animator;
    /// The following page, or for the last page the first sword object.
    Ref<Object> next;
    Ref<Object> dialog;
    int storyIndex = 0;
    bool pappeIsOver = false;
    bool isPlay = false;
    bool isCurrent = false;
    std::vector<Ref<Object>> page04;
    Ref<Object> tip;
    std::vector<std::string> nextDialogs;

    static constexpr int kLastPage = 3;
    static constexpr float kTipHideSeconds = 1;
    static constexpr float kFlipSeconds = 0.2f;
    /// The time scale of the story's pages, and the speed of each page's animator.
    static constexpr float kStoryTimeScale = 2;
    static constexpr float kAnimatorSpeed = 0.5f;

    /// The dialog box has closed: the last page turns.
    void Resume();

private:
    void wake() override;
    void start() override;
    void update() override;
    Sequence IEShowText();
    Sequence IETurn();
};

/// The story's typewriter dialog box. It types the lines one by one and hands back to `next` when it fades out.
class OPDialogController : public Component {
public:
    Ref<CanvasGroup> canvasGroup;
    Ref<Object> next;
    Ref<Text> dialog;
    std::vector<std::string> nextDialogs;
    bool isTyping = false;
    std::vector<std::string> dialogs;
    std::string currentDialog;
    int index = 0;

    static constexpr float kFadeSeconds = 0.5f;

    void InitDialog(std::vector<std::string> keys, Ref<Object> resumeOnClose);

private:
    void update() override;
    Sequence IEType();
    Sequence IEFadeOut();
};

/// The sword in the stone: a dialog, then a long press draws it; the second object plays the drawing.
class activeSword : public Component {
public:
    Ref<Animator> circle;
    Ref<Animator> gem;
    Ref<Animator> longText;
    Ref<Animator> main;
    bool isCurrent = false;
    bool isAnim = false;
    bool hasAnimBegin = false;
    bool dialogOver = false;
    Ref<activeSword> next;
    Ref<Object> storyText;
    Ref<OPDialogController> dialog;
    std::vector<std::string> dialogs;
    Ref<class BlackStory> blackStory;

    void SetCurrent();
    void Resume();
    void Actived();
    void loadHomeScene();

    static constexpr float kEndTime = 0.9f;

private:
    void update() override;
};

/// The closing pages: white text on black, a page a tap; after the last the home scene loads.
class BlackStory : public Component {
public:
    Ref<Object> tip;
    std::vector<std::string> dialogs;
    int index = 0;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> text;
    float changePageTime = 1;
    bool isfading = false;

    static constexpr float kFadeInSeconds = 0.25f;

    void InitBlackStory();
    void loadHomeScene();

private:
    void update() override;
    Sequence IEChangePage();
};

}  // namespace tw
