/*
 * Plays the comic version of the opening story as a chain of components that pass the turn along.
 * A finished page gives isCurrent to the following one; the last page opens a dialog box, turns,
 * and gives way to the sword. The box returns control through Resume, the first sword starts the
 * second through Actived, and the second opens the black pages, which end in leaveStory. The flags
 * isPlay, isTyping, isAnim and isfading keep taps out while a step runs, so a new step must set
 * and clear its flag too.
 */
#include "ui/story/story_pages.h"

#include <fmt/format.h>
#include "services/online/eh_submit_controller.h"

#include "core/flow/scene_loader.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/declare.h"
#include "engine/scene/engine.h"
#include "engine/strings.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/log.h"
#include "state/record_ref.h"
#include "state/records/settings.h"

namespace tw {

TW_COMPONENT(NewOpTap) {
    TW_FIELD(animator);
    TW_FIELD(next);
    TW_OPTIONAL(dialog);
    TW_FIELD(storyIndex);
    TW_FIELD(isCurrent);
    TW_OPTIONAL(page04);
    TW_FIELD(tip);
    TW_FIELD(nextDialogs);
    TW_OPERATION(Resume);
}

TW_COMPONENT(OPDialogController) {
    TW_FIELD(canvasGroup);
    TW_OPTIONAL(next);
    TW_FIELD(dialog);
    TW_FIELD(nextDialogs);
}

// Layouts take a capital for a component, so they know this one as ActiveSword.
TW_DECLARE_TYPE(activeSword, ::tw::declaring::component<activeSword>("ActiveSword")) {
    TW_OPTIONAL(circle);
    TW_OPTIONAL(gem);
    TW_OPTIONAL(longText);
    TW_OPTIONAL(main);
    TW_OPTIONAL(next);
    TW_OPTIONAL(storyText);
    TW_OPTIONAL(dialog);
    TW_FIELD(dialogs);
    TW_OPTIONAL(blackStory);
    TW_OPERATION(SetCurrent);
    TW_OPERATION(Resume);
    TW_OPERATION(Actived);
    TW_OPERATION(loadHomeScene);
}

TW_COMPONENT(BlackStory) {
    TW_FIELD(tip);
    TW_FIELD(dialogs);
    TW_FIELD(canvasGroup);
    TW_FIELD(text);
    TW_FIELD(changePageTime);
    TW_OPERATION(InitBlackStory);
    TW_OPERATION(loadHomeScene);
}

namespace {

bool tapped() {
    return input().pointerDown();
}

// A story text keeps "#" for its line breaks.
std::string storyText(const std::string& key) {
    return replaceAll(BXGameManager::T(key), "#", "\n");
}

}  // namespace

// The story is marked as played before the upload is checked, so a refused call leaves the mark
// set too. False means that no scene was requested and the caller may ask again.
bool leaveStory() {
    BXDataManager::Instance().settingData->openSceneAnimPlayed(1);
    if (BXGameManager::Instance().isUploadingKTData) return false;
    EHSubmitController::enterGameSubmit();
    WMLoadingSceneController::LoadScene("HomeScene");
    WMLoadingSceneController::loadingScenePreAnimationName = "";
    return true;
}

// The comic pages

void NewOpTap::wake() {
    animator->speed = kAnimatorSpeed;
}

// The scale is set to a fixed 2 and not multiplied, so several pages starting in turn do not add
// up.
void NewOpTap::start() {
    if (frameTime().scale <= 1) frameTime().scale = kStoryTimeScale;
}

// What a tap does depends on the page: index 0 has no text step and turns at once, 1 and 2 show
// their text and then turn, and 3 opens its dialog after the text.
void NewOpTap::update() {
    if (!isCurrent || isPlay) return;
    const std::string idle = fmt::format("storypic0{}", storyIndex + 1);
    if (object().activeInHierarchy() && !animator->isInState(idle)) animator->play(idle);
    if (!tapped()) return;
    if (storyIndex == 0) {
        pappeIsOver = true;
        run(IETurn());
    } else if (!pappeIsOver) {
        run(IEShowText());
    } else if (storyIndex < kLastPage) {
        run(IETurn());
    } else if (const Ref<OPDialogController> box = dialog ? dialog->get<OPDialogController>() : nullptr) {
        // The page gives up its turn while the box is open, so taps meant for the dialog do not
        // reach it. Resume takes the turn back.
        isCurrent = false;
        box->InitDialog(nextDialogs, &object());
    } else {
        run(IETurn());
    }
}

Sequence NewOpTap::IEShowText() {
    isPlay = true;
    animator->setTrigger("Tap");
    // The trigger needs a frame to take effect, otherwise the length read next could be that of
    // the state being left.
    co_await nextFrame();
    co_await waitSeconds(animator->stateLength());
    pappeIsOver = true;
    isPlay = false;
}

void NewOpTap::Resume() {
    isCurrent = true;
    run(IETurn());
}

Sequence NewOpTap::IETurn() {
    isPlay = true;
    tip->setActive(false);
    if (storyIndex < kLastPage) {
        after(kTipHideSeconds, [tip = tip] {
            if (tip) tip->setActive(true);
        });
    }
    // The flag names both pages of the flip, counted from one: index 1 sets "s2-3" and index 2
    // sets "s3-4".
    animator->setBool(storyIndex == 0 ? "storyStart" : fmt::format("s{}-{}", storyIndex + 1, storyIndex + 2), true);
    animator->setTrigger("Tap");
    co_await waitSeconds(kFlipSeconds);
    logInfo("filp time:");
    co_await waitSeconds(animator->stateLength());
    object().setAsFirstSibling();
    // The turn is passed on after the flip has ended, so the following page takes no taps while
    // this one still moves.
    isCurrent = false;
    pappeIsOver = false;
    isPlay = false;
    if (!next) co_return;
    if (const Ref<NewOpTap> following = next->get<NewOpTap>()) following->isCurrent = true;
    if (storyIndex != kLastPage) co_return;
    animator->setEnabled(false);
    for (const Ref<Object>& hidden : page04) {
        if (hidden) hidden->setActive(false);
    }
    // This page is among those switched off. No wait follows, so the sequence still reaches
    // SetCurrent in the same step.
    for (const Ref<NewOpTap>& page : object().parent()->allInChildren<NewOpTap>(Search::All)) {
        page->object().setActive(false);
    }
    if (const Ref<activeSword> sword = next->get<activeSword>()) sword->SetCurrent();
}

// The dialog box

void OPDialogController::InitDialog(std::vector<std::string> keys, Ref<Object> resumeOnClose) {
    // Needs at least one key, since IEType reads the first line at once. The keys become shown
    // text here, so `dialogs` holds finished lines from then on.
    isTyping = true;
    next = resumeOnClose;
    dialogs = std::move(keys);
    for (std::string& line : dialogs) line = storyText(line);
    index = 0;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    object().setActive(true);
    tween::fade(canvasGroup, 1, kFadeSeconds);
    run(IEType());
}

Sequence OPDialogController::IEType() {
    logInfo("dialog {}", index);
    isTyping = true;
    currentDialog = dialogs[static_cast<std::size_t>(index)];
    ++index;
    canvasGroup->interactable = false;
    dialog->setText(currentDialog);
    // Characters are counted after decoding, as a byte count would be too high for letters outside
    // ASCII. The loop includes both ends, so a line of 5 characters takes 6 fixed steps.
    const int length = static_cast<int>(decodeUtf8(currentDialog).size());
    for (int shown = 0; shown <= length; ++shown) {
        dialog->visibleCharacters = shown;
        co_await nextFixedStep();
    }
    dialog->visibleCharacters = Text::kAllCharacters;
    canvasGroup->interactable = true;
    isTyping = false;
}

// A tap during typing is dropped and does not finish the line. After the last line the box closes
// if `next` is set and is not itself a dialog box; otherwise it stays open.
void OPDialogController::update() {
    if (!tapped() || isTyping || !canvasGroup->interactable) return;
    if (index < static_cast<int>(dialogs.size())) {
        run(IEType());
    } else if (next && !next->get<OPDialogController>()) {
        run(IEFadeOut());
    }
}

Sequence OPDialogController::IEFadeOut() {
    logInfo("fadeOut");
    canvasGroup->interactable = false;
    tween::fade(canvasGroup, 0, kFadeSeconds);
    co_await waitSeconds(kFadeSeconds);
    const Ref<Object> resumed = next;
    object().setActive(false);
    if (!resumed) co_return;
    resumed->setActive(true);
    if (const Ref<NewOpTap> page = resumed->get<NewOpTap>()) page->Resume();
    if (const Ref<activeSword> sword = resumed->get<activeSword>()) sword->Resume();
}

// The sword

void activeSword::SetCurrent() {
    if (circle) {
        if (const Ref<Object> parent = circle->object().parent()) {
            if (const Ref<Text> label = parent->get<Text>()) label->setEnabled(false);
        }
        circle->object().setLocalPosition({-60, 0});
    }
    isCurrent = true;
    if (gem) gem->play("gems");
    if (longText) longText->object().setActive(false);
}

// Serves both swords. The one started by Actived waits for nine tenths of "story09", then drops
// its flags so that the black pages open once. The other reads taps: the first opens the dialog,
// and one after Resume hands over to `next`.
void activeSword::update() {
    if (hasAnimBegin && isAnim) {
        if (main && main->isInState("story09") && main->normalizedTime() >= kEndTime) {
            if (blackStory) blackStory->InitBlackStory();
            hasAnimBegin = false;
            isCurrent = false;
            isAnim = false;
        }
        return;
    }
    if (!isCurrent || isAnim || !object().activeInHierarchy() || !tapped()) return;
    if (!dialogOver) {
        if (dialog) dialog->InitDialog(dialogs, &object());
        if (storyText) storyText->setActive(false);
        isAnim = true;
    } else if (next) {
        isCurrent = false;
        next->Actived();
        object().setActive(false);
    }
}

void activeSword::Resume() {
    isAnim = false;
    dialogOver = true;
    if (gem) gem->speed = 0;
    if (longText) {
        longText->object().setActive(true);
        longText->play("taptext(longpress)");
    }
}

// Parent and own object are switched on first, so the animator is started on an active object.
// isCurrent is false because this sword goes by its animation and not by taps.
void activeSword::Actived() {
    isAnim = true;
    hasAnimBegin = true;
    if (const Ref<Object> parent = object().parent()) parent->setActive(true);
    object().setActive(true);
    isCurrent = false;
    if (main) {
        main->setEnabled(true);
        main->play("story8(longpress)");
    }
    if (longText) {
        longText->setEnabled(false);
        longText->object().setActive(false);
    }
    if (gem) gem->setEnabled(false);
}

void activeSword::loadHomeScene() {
    leaveStory();
}

// The closing pages

void BlackStory::InitBlackStory() {
    logInfo("initBlack");
    text->setText(storyText(dialogs.front()));
    // The first page is already set, so index names the next one. `dialogs` must hold at least one
    // key.
    index = 1;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    text->color = text->color.withAlpha(0);
    object().setActive(true);
    // The black comes up first, then the text, then the tip: two fades of 0.25 s put the tip at
    // about half a second.
    tween::fade(canvasGroup, 1, kFadeInSeconds).onComplete([this] {
        canvasGroup->interactable = true;
        tween::fade(text, 1, kFadeInSeconds).ownedBy(*this).onComplete([this] { tip->setActive(true); });
    });
}

void BlackStory::update() {
    if (isfading || !tapped()) return;
    if (index < static_cast<int>(dialogs.size())) {
        run(IEChangePage());
    } else {
        loadHomeScene();
    }
}

// With the default changePageTime of 1, half is 0.5: half a second out, half a second dark with
// the new text already set, half a second in, 1.5 s in all.
Sequence BlackStory::IEChangePage() {
    tip->setActive(false);
    isfading = true;
    const float half = changePageTime * 0.5f;
    tween::fade(text, 0, half);
    co_await waitSeconds(half);
    text->setText(storyText(dialogs[static_cast<std::size_t>(index)]));
    ++index;
    co_await waitSeconds(half);
    tween::fade(text, 1, half);
    co_await waitSeconds(half);
    isfading = false;
    tip->setActive(true);
}

void BlackStory::loadHomeScene() {
    // Once the home scene is requested, later taps ask for nothing more.
    if (leaveStory()) isfading = true;
}

}  // namespace tw
