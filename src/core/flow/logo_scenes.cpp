#include "core/flow/logo_scenes.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "state/record_ref.h"
#include "state/record_store.h"
#include "state/records/settings.h"
#include "ui/language/wm_font_manager.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

TW_COMPONENT(EHLogoScene) {
    TW_FIELD(showHealth);
    TW_FIELD(healthImg);
    TW_FIELD(logoAnimCN);
    TW_FIELD(logoAnimEN);
}

TW_COMPONENT(EHOpenScene) {
    TW_OPTIONAL(publishText);
    TW_OPERATION(gotoSwordInTheStoneScene);
    TW_OPERATION(skipAnimBtnTapped);
}

void EHLogoScene::start() {
    run(IEShowLogo());
}

Sequence EHLogoScene::IEShowLogo() {
    // The first scene of a launch: the data manager reads the saved state before any scene looks at a record.
    BXDataManager::Instance();
    // Every later scene and the loader use the one font manager made here.
    WMFontManager::Ensure();
    // A save that is on the device and cannot be read is settled first, by the player in the notice's box: nothing
    // is played, and so nothing saved, over it.
    while (GDEDataManager::StartFailed()) co_await nextFrame();
    healthImg->alpha = 0;
    showHealth = false;
    if (currentLanguage() == kChineseSimplified) {
        logoAnimCN->setActive(true);
        co_await waitSeconds(kChineseFirstSeconds);
        co_await waitSeconds(kChineseMoreSeconds);
    } else {
        logoAnimEN->setActive(true);
        co_await waitSeconds(kEnglishSeconds);
    }
    WMLoadingSceneController::LoadScene("open");
    WMLoadingSceneController::loadingScenePreAnimationName = "black";
}

void EHOpenScene::start() {
    if (publishText) publishText->setKey("PUBLISH_BY_VOSTREL");
    // The title's tune begins with the opening animation and plays on, unbroken, through the title and the story.
    if (const Ref<WMSoundManager> sound = BXGameManager::Instance().audioManager) sound->ChangeMusicTo("musicMapScene");
}

void EHOpenScene::gotoSwordInTheStoneScene() {
    if (flag) return;
    run(IEGotoTitle());
}

Sequence EHOpenScene::IEGotoTitle() {
    flag = true;
    co_await waitSeconds(kHandOverSeconds);
    WMLoadingSceneController::LoadScene("Open");
    WMLoadingSceneController::loadingScenePreAnimationName = "black";
    BXDataManager::Instance().settingData->StartAnimWatchTimes.add(1);
}

void EHOpenScene::skipAnimBtnTapped() {
    const int watched = BXDataManager::Instance().settingData->StartAnimWatchTimes();
    logInfo("open load{}", watched);
    if (watched > kWatchesBeforeSkip) gotoSwordInTheStoneScene();
}

}  // namespace tw
