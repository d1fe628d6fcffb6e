/*
 * Fades splash panels in and out and hands over to the next panel or to a scene loaded behind
 * them. Input skips the rest of the wait by starting the fade-out at once. A preloaded scene is
 * held through allowActivation, which stays false until the fade-out has ended, so it cannot
 * replace a panel that is still showing.
 */
#include "core/flow/splash.h"

#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"

namespace tw {

TW_COMPONENT(SplashStartAnimation) {
    TW_OPTIONAL(nextSplash);
    TW_FIELD(duration);
    TW_FIELD(isVostrelVersion);
    TW_FIELD(nextSceneName);
    TW_OPERATION(OnComplete);
}

TW_COMPONENT(SplashEndAnimation) {
    TW_FIELD(nextSceneName);
    TW_FIELD(autoComplete);
    TW_FIELD(autoCompleteDelay);
    TW_OPERATION(OnComplete);
}

TW_COMPONENT(SplashScene) {
    TW_OPERATION(LoadFirstScreen);
}

namespace {

std::shared_ptr<SceneLoad> preload(const std::string& name) {
    std::shared_ptr<SceneLoad> load = scenes().load(name, LoadMode::Single);
    load->allowActivation = false;
    return load;
}

}  // namespace

// The pointer is taken by value, so the sequence itself keeps the load alive across its waits. A
// null load ends it at once.
Sequence activateWhenReady(std::shared_ptr<SceneLoad> load) {
    if (!load) co_return;
    while (load->progress < SceneLoad::kReady) co_await nextFrame();
    load->allowActivation = true;
}

// The first panel

void SplashStartAnimation::wake() {
    m_CanvasGroup = object().getOrAdd<CanvasGroup>();
    m_CanvasGroup->alpha = 0;
}

void SplashStartAnimation::start() {
    if (isVostrelVersion) {
        m_AsyncOperation = preload(nextSceneName);
    } else if (nextSplash) {
        // Hidden here so that the two panels do not show together; finish() turns it on again.
        nextSplash->setActive(false);
    }
    tween::fade(m_CanvasGroup, 1, FADE_DURATION).ownedBy(*this).onComplete([this] { OnComplete(); });
}

// Any running fade is dropped first, so that two never drive the same alpha. Left alone with the
// defaults, a panel takes 0.5 s in, 3 s held and 0.5 s out; a press replaces the hold with a delay
// of 0.
void SplashStartAnimation::fadeOut(float delay) {
    tween::kill(m_CanvasGroup);
    tween::fade(m_CanvasGroup, 0, FADE_DURATION).delay(delay).ownedBy(*this).onComplete([this] { finish(); });
}

void SplashStartAnimation::OnComplete() {
    fadeOut(duration);
}

void SplashStartAnimation::update() {
    if (input().anyDown()) fadeOut(0);
}

void SplashStartAnimation::finish() {
    if (isVostrelVersion) {
        // The panel hides at once, which would stop a waiting sequence; a load that is allowed to take over does so
        // by itself as soon as it is ready, which is the same wait.
        if (m_AsyncOperation) m_AsyncOperation->allowActivation = true;
    } else if (nextSplash) {
        nextSplash->setActive(true);
    }
    object().setActive(false);
}

Sequence SplashStartAnimation::ActiveNextScene() {
    return activateWhenReady(m_AsyncOperation);
}

// The last panel

void SplashEndAnimation::wake() {
    m_CanvasGroup = object().getOrAdd<CanvasGroup>();
}

void SplashEndAnimation::onEnable() {
    if (!_shownBefore) m_CanvasGroup->alpha = 0;
    _shownBefore = true;
    tween::fade(m_CanvasGroup, 1, SplashStartAnimation::FADE_DURATION).ownedBy(*this);
    // The delay counts from the moment the panel is enabled, fade-in included: 3 s with a 0.5 s
    // fade leaves 2.5 s at full strength.
    if (autoComplete) after(autoCompleteDelay, [this] { OnComplete(); });
}

void SplashEndAnimation::start() {
    m_CanvasGroup->alpha = 0;
    m_AsyncOperation = preload(nextSceneName);
}

void SplashEndAnimation::update() {
    if (input().anyDown()) OnComplete();
}

void SplashEndAnimation::OnComplete() {
    tween::kill(m_CanvasGroup);
    tween::fade(m_CanvasGroup, 0, SplashStartAnimation::FADE_DURATION).ownedBy(*this).onComplete([this] {
        // This panel stays active after its fade, so a sequence can do the waiting here.
        run(ActiveNextScene());
    });
}

Sequence SplashEndAnimation::ActiveNextScene() {
    return activateWhenReady(m_AsyncOperation);
}

// The first screen

Sequence SplashScene::WaitAndGotoFirstScene() {
    co_await endOfFrame();
    co_await waitSeconds(kWaitSeconds);
}

void SplashScene::LoadFirstScreen() {
    scenes().load("WMHome", LoadMode::Single);
}

}  // namespace tw
