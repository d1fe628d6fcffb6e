#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
struct SceneLoad;

/// A splash panel that fades in, holds and fades out, then shows the next panel or lets a preloaded scene take over.
class SplashStartAnimation : public Component {
public:
    static constexpr float FADE_DURATION = 0.5f;

    Ref<Object> nextSplash;
    float duration = 3;
    /// The maker's own edition preloads the next scene instead of showing the next panel.
    bool isVostrelVersion = false;
    std::string nextSceneName = "HomeScene";

    void OnComplete();
    Sequence ActiveNextScene();

private:
    void wake() override;
    void start() override;
    void update() override;
    void fadeOut(float delay);
    void finish();

    Ref<CanvasGroup> m_CanvasGroup;
    std::shared_ptr<SceneLoad> m_AsyncOperation;
};

/// The last panel of a splash chain: it preloads the next scene and lets it take over after its fade-out.
class SplashEndAnimation : public Component {
public:
    std::string nextSceneName = "HomeScene";
    bool autoComplete = false;
    float autoCompleteDelay = 3;

    void OnComplete();
    Sequence ActiveNextScene();

private:
    void wake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    Ref<CanvasGroup> m_CanvasGroup;
    std::shared_ptr<SceneLoad> m_AsyncOperation;
    bool _shownBefore = false;
};

/// A first screen that waits briefly and loads nothing.
class SplashScene : public Component {
public:
    static constexpr float kWaitSeconds = 0.4f;

    Sequence WaitAndGotoFirstScene();
    void LoadFirstScreen();

private:
    void start() override { run(WaitAndGotoFirstScene()); }
};

/// Waits until a held scene load is ready, then lets it take over.
Sequence activateWhenReady(std::shared_ptr<SceneLoad> load);

}  // namespace tw
