#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/template.h"
#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Image;
class TextInput;

/// The base of dialogs that cover the whole screen: a backdrop fades in, the window fades and slides in and takes taps
/// once it is whole. It may hold the game still while it is shown; the back key cancels it and Tab moves the focus.
class FullScreenDialogBase : public Component {
public:
    static constexpr float DEFAULT_TWEEN_DURATION = 0.25f;
    static constexpr float DEFAULT_OFFSET = -20.0f;

    float fadeTime = DEFAULT_TWEEN_DURATION;
    float animateTime = DEFAULT_TWEEN_DURATION;
    float offset = DEFAULT_OFFSET;
    Ref<CanvasGroup> background;
    Ref<Object> window;
    std::vector<Ref<TextInput>> inputList;
    bool useAnimation = true;
    bool useOffsetAnimation = true;
    bool showWithPause = false;
    bool m_ESCEnable = true;

    bool isShow() const { return m_IsShow; }
    virtual void Show() { Show(0); }
    virtual void Show(float delay);
    virtual void Hide();
    virtual void Hide(std::function<void()> action);
    virtual void ChangeActiveInput();
    virtual void Confirm() { Hide(); }
    virtual void Cancel() { Hide(); }

protected:
    void start() override;
    void update() override;
    void prepare();

    Ref<CanvasGroup> m_WindowCG;
    Ref<Image> m_BGImage;
    bool m_IsShow = false;
};

/// Shows a short text from a template at an anchor, and takes it away a second later.
class Toast : public Component {
public:
    static constexpr float kSeconds = 1;

    Ref<Object> anchor;
    Template toast;

    void ShowToastUI(const std::string& text, Ref<Object> parent);
    void ShowToast(const std::string& text) { ShowToastUI(text, object()); }
};

}  // namespace tw
