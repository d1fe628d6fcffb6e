#include "core/flow/scene_loader.h"

#include <algorithm>
#include <cmath>

#include "core/translate.h"
#include "engine/layout/layouts.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "ui/language/wm_font_manager.h"
#include "ui/panels/eh_android_back_controller.h"
#include "ui/tutorial/eh_tuts_controller.h"

namespace tw {

TW_COMPONENT(WMLoadingSceneController) {
    TW_FIELD(blackLayer);
    TW_OPTIONAL(blackLogo);
    TW_FIELD(progressBar);
    TW_FIELD(mainUI);
    TW_FIELD(loadingText);
    TW_FIELD(monster);
    TW_FIELD(loadingProgressText);
    TW_OPTIONAL(maskTrans);
    TW_FIELD(logoImg);
    TW_FIELD(logoSps);
}

namespace {

constexpr float kCoverSeconds = 0.3f;
constexpr float kShowLoadingSeconds = 0.4f;
constexpr float kHoldFullSeconds = 0.5f;
constexpr float kHintTypeSeconds = 0.1f;
constexpr float kUnloadSettleSeconds = 0.3f;
// Loading the scene fills at most this share of the bar; the font change fills the rest.
constexpr float kLoadShare = 0.5f;
// The shown progress moves at most this many bars a second.
constexpr float kFillSpeed = 5;
constexpr const char* kBlackLook = "black";

}  // namespace

void WMLoadingSceneController::LoadScene(const std::string& name) {
    EHAndroidBackController& back = EHAndroidBackController::Instance();
    back.clearStack();
    back.enableBackBtn = true;
    if (isTransitingScene) {
        logInfo("scene still transiting, cant transit now");
        return;
    }
    if (!service<Layouts>().hasScene(name)) {
        logWarning("no scene is named {}; the change is dropped", name);
        return;
    }
    sceneToLoad = name;
    scenes().load(loadingSceneName, LoadMode::Additive);
}

void WMLoadingSceneController::start() {
    const std::string_view language = currentLanguage();
    int logo = language == kEnglishLanguage ? 1 : 0;
    if (language == kChineseTraditional) logo = 2;
    logoImg->setSprite(logoSps[logo]);
    if (blackLogo) blackLogo->setSprite(logoSps[logo]);
    if (sceneToLoad.empty()) return;
    run(IELoadScene());
}

void WMLoadingSceneController::typeRandomHint() {
    const int hint = randomRange(1, kHintCount + 1);
    loadingText->richText = true;
    loadingText->setText({});
    tween::typewrite(loadingText, T("LOADING_HINT_TEXT_" + std::to_string(hint)), kHintTypeSeconds);
}

void WMLoadingSceneController::setFillTarget(float target) {
    // A font change may report more than the whole; the bar never shows over 100 %.
    _fillTarget = std::clamp(target, 0.0f, 1.0f);
}

Sequence WMLoadingSceneController::IELoadScene() {
    const bool black = loadingScenePreAnimationName == kBlackLook;
    if (black) {
        mainUI->alpha = 0;
        loadingText->object().setActive(false);
        monster->setActive(false);
    } else {
        typeRandomHint();
        loadingText->object().setActive(true);
        monster->setActive(true);
    }

    isTransitingScene = true;
    _holdsTransit = true;
    WMFontManager::Ensure().CheckSingleFont(*loadingText);
    const Ref<Scene> own = object().scene();
    mainUI->alpha = 0;
    // The cover keeps the colour it is laid out in, the look's dark well rather than pure black.
    blackLayer->color.a = 0;
    blackLayer->object().setActive(true);
    tween::fade(blackLayer, 1, kCoverSeconds);
    if (black && blackLogo) {
        blackLogo->color.a = 0;
        blackLogo->object().setActive(true);
        tween::fade(blackLogo, 1, kCoverSeconds);
    }
    co_await waitSeconds(kCoverSeconds);

    // The cover is opaque from this frame on: the scenes beneath are no longer drawn, so this frame lets go of their
    // pictures before it makes the loading screen's own, and the two sets are never held at once.
    for (const auto& scene : scenes().all()) {
        if (scene.get() != &scenes().surviving() && scene.get() != own.get()) scene->shown = false;
    }
    if (!black) tween::fade(mainUI, 1, kCoverSeconds);
    co_await waitSeconds(kShowLoadingSeconds);

    fillamount = 0;
    _fillTarget = 0;
    for (const auto& scene : scenes().all()) {
        if (scene.get() != &scenes().surviving() && scene.get() != own.get()) scenes().unload(scene.get());
    }
    scenes().setActive(own);
    _asyncOperation = scenes().load(sceneToLoad, LoadMode::Additive);
    _asyncOperation->allowActivation = false;
    while (_asyncOperation->progress < 0.9f) {
        setFillTarget(_asyncOperation->progress * kLoadShare);
        co_await nextFrame();
    }
    setFillTarget(SceneLoad::kReady * kLoadShare);
    _asyncOperation->allowActivation = true;
    while (!_asyncOperation->done) co_await nextFrame();
    const Ref<Scene> target = _asyncOperation->scene;
    if (target) scenes().setActive(target);

    // The new scene's texts take the language's font, one a frame, in the second half of the bar.
    WMFontManager& fonts = WMFontManager::Ensure();
    fonts.CheckFont();
    fonts.run(fonts.FontChange(target ? target->root().children() : std::vector<Ref<Object>>()));
    while (!fonts.CheckFont()) {
        setFillTarget(std::min(1.0f, kLoadShare + fonts.GetProgress() * (1 - kLoadShare)));
        co_await nextFrame();
    }
    setFillTarget(1);
    co_await waitSeconds(kHoldFullSeconds);

    tween::fade(mainUI, 0, kCoverSeconds);
    object().surviveSceneChanges();
    co_await waitSeconds(kCoverSeconds);

    tween::fade(blackLayer, 0, kCoverSeconds);
    if (black && blackLogo) tween::fade(blackLogo, 0, kCoverSeconds);
    if (target) {
        for (const Ref<Object>& root : target->root().children()) {
            if (const Ref<EHTutsController> tutorial = root->inChildren<EHTutsController>(Search::All))
                tutorial->checkTutDialoge();
        }
    }
    co_await waitSeconds(kCoverSeconds);

    isTransitingScene = false;
    _holdsTransit = false;
    if (own) scenes().unload(own);
    co_await nextFrame();
    co_await waitSeconds(kUnloadSettleSeconds);
    object().destroy();
}

void WMLoadingSceneController::onDestroy() {
    // An overlay that dies mid-change, with the game that ran it, must not refuse every later change.
    if (_holdsTransit) isTransitingScene = false;
}

void WMLoadingSceneController::update() {
    const float step = kFillSpeed * frameTime().delta;
    if (fillamount < _fillTarget) {
        fillamount = std::min(_fillTarget, fillamount + step);
    } else {
        fillamount = std::max(_fillTarget, fillamount - step);
    }
    progressBar->fillAmount = fillamount;
    loadingProgressText->setText(std::to_string(static_cast<int>(std::lround(fillamount * 100))) + "%");
    if (maskTrans) maskTrans->setSize({fillamount * kMaskWidth, maskTrans->size().y});
}

}  // namespace tw
