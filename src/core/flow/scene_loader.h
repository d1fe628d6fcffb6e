#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Image;
class Text;
struct SceneLoad;

/// Changes the game's main scene. `LoadScene` lays the overlay scene over the current one; the overlay covers the
/// screen, swaps the old scene for the target, shows the progress and uncovers the screen again. One change at a time.
class WMLoadingSceneController : public Component {
public:
    static inline std::string loadingSceneName = "WMLoadScene";
    /// "black" for a plain black cover; anything else shows the loading screen. Read when the overlay starts.
    static inline std::string loadingScenePreAnimationName;
    static inline std::string sceneToLoad;
    /// From the overlay's first step until it starts unloading itself; requests are dropped meanwhile.
    static inline bool isTransitingScene = false;

    static void LoadScene(const std::string& name);

    Ref<Image> blackLayer;
    /// The game's logo on the black cover, so that the screen is never bare black while a scene loads under it.
    Ref<Image> blackLogo;
    Ref<Image> progressBar;
    Ref<CanvasGroup> mainUI;
    Ref<Text> loadingText;
    Ref<Object> monster;
    Ref<Text> loadingProgressText;
    Ref<Object> maskTrans;
    Ref<Image> logoImg;
    std::array<Sprite, 3> logoSps;

    float fillTarget() const { return _fillTarget; }
    float shownProgress() const { return fillamount; }

    static constexpr int kHintCount = 30;
    static constexpr float kMaskWidth = 550.5f;

private:
    friend struct Declared<WMLoadingSceneController>;

    void start() override;
    void update() override;
    void onDestroy() override;
    Sequence IELoadScene();
    void typeRandomHint();
    void setFillTarget(float target);

    std::shared_ptr<SceneLoad> _asyncOperation;
    float _fillTarget = 0;
    float fillamount = 0;
    bool _holdsTransit = false;
};

}  // namespace tw
