/*
 * Shows and hides full-screen dialogs and puts up short-lived toasts. Show and Hide both pass
 * through prepare, which finds the window's canvas group once and leaves backdrop and window
 * hidden; a set m_WindowCG marks that as done. m_IsShow gates the keys and the plain Hide, and
 * with animation it stays true until the fade out has ended. The tweens run in real time because
 * showWithPause sets the time scale to 0, which would otherwise hold them too.
 */
#include "ui/widgets/full_screen_dialog.h"

#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_input.h"
#include "ui/panels/eh_android_back_controller.h"

namespace tw {

TW_COMPONENT(FullScreenDialogBase) {
    TW_FIELD(background);
    TW_FIELD(window);
    TW_OPTIONAL(inputList);
    TW_FIELD(useAnimation);
    TW_FIELD(useOffsetAnimation);
    TW_FIELD(showWithPause);
    TW_FIELD_AS(escEnable, m_ESCEnable);
    TW_OPERATION(Confirm);
    TW_OPERATION(Cancel);
}

TW_COMPONENT(Toast) {
    TW_FIELD(anchor);
    TW_FIELD(toast);
}

void FullScreenDialogBase::start() {
    prepare();
}

// A dialog that starts inactive has not started when it is first shown or hidden, so each of them prepares it too;
// a later start then finds it ready and leaves it as it is.
void FullScreenDialogBase::prepare() {
    if (m_WindowCG) return;
    // Durations and offset given before the first prepare are replaced here, so other values have
    // to be set after it.
    fadeTime = DEFAULT_TWEEN_DURATION;
    animateTime = DEFAULT_TWEEN_DURATION;
    offset = DEFAULT_OFFSET;
    background->object().setActive(false);
    m_WindowCG = window->getOrAdd<CanvasGroup>();
    window->setActive(false);
    m_WindowCG->blocksTaps = false;
    m_BGImage = background->object().get<Image>();
}

void FullScreenDialogBase::Show(float delay) {
    prepare();
    object().setActive(true);
    if (showWithPause) frameTime().scale = 0;
    if (m_BGImage) m_BGImage->setEnabled(true);
    background->object().setActive(true);
    // Both alphas go to 0 before the window becomes active, so it does not flash up whole ahead of
    // its fade.
    background->alpha = 0;
    m_WindowCG->alpha = 0;
    tween::fade(background, 1, fadeTime).delay(delay).realTime();
    window->setActive(true);
    m_IsShow = true;
    // Without animation the window is whole and takes taps at once; the delay then holds back only
    // the backdrop.
    if (!useAnimation) {
        m_WindowCG->alpha = 1;
        m_WindowCG->blocksTaps = true;
        return;
    }
    tween::kill(m_WindowCG);
    if (useOffsetAnimation) {
        window->anchoredPosition = {offset, 0};
        tween::moveX(window, tween::Space::Anchored, 0, animateTime).realTime();
    }
    tween::fade(m_WindowCG, 1, animateTime).delay(delay).realTime().onComplete([this] {
        // Taps are let in only when the fade is over: with a delay of 0.5 and the default 0.25
        // that is 0.75 seconds after the call.
        m_WindowCG->blocksTaps = true;
    });
}

void FullScreenDialogBase::Hide() {
    // Only the plain form tests m_IsShow; the overload with an action goes through the hiding for
    // a dialog that is not shown as well.
    if (m_IsShow) Hide({});
}

void FullScreenDialogBase::Hide(std::function<void()> action) {
    prepare();
    background->alpha = 1;
    m_WindowCG->blocksTaps = false;
    tween::fade(background, 0, fadeTime).realTime().onComplete([this] { background->object().setActive(false); });
    const auto finish = [this, action] {
        window->setActive(false);
        m_IsShow = false;
        if (showWithPause) frameTime().scale = 1;
        // The action comes last, so it finds the window inactive, isShow() false and a paused game
        // running again.
        if (action) action();
    };
    if (!useAnimation) {
        if (showWithPause) frameTime().scale = 1;
        window->setActive(false);
        m_WindowCG->alpha = 0;
        m_IsShow = false;
        // Here the action runs before Hide returns, while the backdrop is still fading out.
        if (action) action();
        return;
    }
    tween::kill(m_WindowCG);
    if (useOffsetAnimation) tween::moveX(window, tween::Space::Anchored, offset, animateTime).realTime();
    tween::fade(m_WindowCG, 0, animateTime).realTime().onComplete(finish);
}

void FullScreenDialogBase::update() {
    if (input().keyDown(Key::Escape) && m_ESCEnable && m_IsShow) {
        Cancel();
        // The press was this dialog's; the scene's back key must not act on it as well.
        EHAndroidBackController::Instance().backKeyTaken();
    }
    if (m_IsShow && input().keyDown(Key::Tab)) ChangeActiveInput();
}

void FullScreenDialogBase::ChangeActiveInput() {
    if (inputList.empty()) return;
    // The focus wraps round: with three inputs and the last one focused, (2 + 1) % 3 gives 0. If
    // none has the focus, the first input gets it.
    for (std::size_t index = 0; index < inputList.size(); ++index) {
        if (inputList[index] && inputList[index]->isFocused()) {
            inputList[(index + 1) % inputList.size()]->focus();
            return;
        }
    }
    inputList.front()->focus();
}

void Toast::ShowToastUI(const std::string& text, Ref<Object> parent) {
    // Every call makes its own copy of the template, so two calls within a second show two toasts.
    const Ref<Object> shown = toast.instantiate(parent);
    shown->scale = {1, 1};
    shown->setLocalPosition(anchor->localPosition());
    if (const Ref<Text> label = shown->inChildren<Text>()) label->setText(text);
    shown->setActive(true);
    after(kSeconds, [shown] {
        // The copy may be gone before its time is up, so the reference is tested first.
        if (shown) shown->destroy();
    });
}

}  // namespace tw
