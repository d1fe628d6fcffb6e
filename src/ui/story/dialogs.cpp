/*
 * Plays story dialogs one line at a time and holds the lists they are made from. A caller hands a
 * list to the box, whose coroutine fades out the old line, sets portrait and title, types the text
 * and then opens the box to taps. A tap reports the end of the line, fires its event, and either
 * runs the coroutine for the next line or calls the end callback. The flag canJumpToNextDialog
 * keeps these steps from overlapping. A separate component stores the named lists, picks those of
 * the dimension bosses and can build a list from plain text.
 */
#include "ui/story/dialogs.h"

#include <array>

#include "core/game_manager.h"
#include "core/translate.h"
#include "engine/scene/declare.h"
#include "engine/strings.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/log.h"

namespace tw {

TW_STRUCT(WMSceneDialog_Dialog) {
    TW_FIELD(content);
    TW_FIELD(endingTriggerEvent);
    TW_FIELD(isDirectionInTheLeft);
    TW_FIELD(isEndDialog);
    TW_FIELD(showHeadImage);
    TW_FIELD(title);
}

TW_COMPONENT(WMDialogManager) {
    TW_FIELD(backgroundImg);
    TW_FIELD(characterImage);
    TW_FIELD(content);
    TW_FIELD(headImageLeft);
    TW_FIELD(headImageRight);
    TW_FIELD(indicator);
    TW_FIELD(ratio);
    // May be missing: ShowEyeAnimtion then goes straight to its action.
    TW_OPTIONAL(eyeBlink);
    TW_FIELD(title);
    TW_OPERATION(DialogButtoTapped);
}

TW_COMPONENT(WMDialogsManager) {
    TW_FIELD(dialogs_hire_part1);
    TW_FIELD(dialogs_hire_part1_2);
    TW_FIELD(dialogs_hire_part2);
    TW_FIELD(dialogs_hire_part3);
    TW_FIELD(dialogs_game_start);
    TW_FIELD(dialogs_deco_part1);
    TW_FIELD(dialogs_deco_part2);
    TW_FIELD(dialogs_deco_part3);
    TW_FIELD(dialogs_target);
    TW_FIELD(dialogs_pass100_part1);
    TW_FIELD(dialogs_pass100_part2);
    TW_FIELD(dialogs_rebornEnterCongress);
    TW_FIELD(dialogs_9reborn_ending);
    TW_FIELD(dialogs_hut);
    TW_FIELD(dialogs_mountain);
    TW_FIELD(dialogs_dboss_0);
    TW_FIELD(dialogs_dboss_1);
    TW_FIELD(dialogs_dboss_2);
    TW_FIELD(dialogs_dboss_3);
    TW_FIELD(dialogs_dboss_4);
    TW_FIELD(dialogs_dboss_5);
    TW_FIELD(dialogs_dboss_6);
    TW_FIELD(dialogs_dboss_end_0);
    TW_FIELD(dialogs_dboss_end_1);
    TW_FIELD(dialogs_dboss_end_2);
    TW_FIELD(dialogs_dboss_end_3);
    TW_FIELD(dialogs_dboss_end_4);
    TW_FIELD(dialogs_dboss_end_5);
    TW_FIELD(dialogs_dboss_end_6);
    TW_FIELD(dialogs_train1);
    TW_FIELD(dialogs_train2);
    TW_FIELD(dialogs_train3);
    TW_FIELD(dialogs_altar);
    TW_FIELD(dialogs_field);
    TW_FIELD(dialogs_wake);
    TW_FIELD(dialogs_refine);
    TW_FIELD(dialogs_special_item);
    TW_FIELD(dialogs_skilltemple);
    TW_FIELD(dialogs_promote);
    TW_FIELD(dialogs_dimension_altar);
    TW_FIELD(dialogs_oldGod_start);
}

namespace {

constexpr int kPortraits = 5;
constexpr std::string_view kPortraitPrefix = "xx";
constexpr std::string_view kNoTitle = "NULL";
// Bosses 0 to 6 have dialogs of their own; later ones cycle through the last three slots, 4 to 6.
constexpr int kBossSlots = 7;
constexpr int kRepeatedSlots = 3;

void fade(const Ref<Graphic>& graphic, float alpha, float seconds) {
    tween::fade(graphic, alpha, seconds);
}

// Only the opacity: each box keeps the colour its layout gives its texts (dark ink on the parchment box).
void showAt(Graphic& graphic, float alpha) {
    graphic.color = graphic.color.withAlpha(alpha);
}

}  // namespace

void WMDialogManager::ShowDialogs(DialogList ds, std::string dsName, LineCallback singleStart, LineCallback singleEnd,
                                  EndCallback dialogEnd, bool /*canShowEyeAnim*/) {
    // Returns before any state changes, so a list already on show keeps its lines and callbacks.
    // The end callback of the rejected call is not run.
    if (ds.empty()) {
        logWarning("the dialog list {} has no lines", dsName);
        return;
    }
    _dialogName = std::move(dsName);
    _dialogs = std::move(ds);
    currentTextIndex = 0;
    // Read from the member, since ds has been moved from by now.
    const WMSceneDialog_Dialog& first = _dialogs.front();
    ShowCharacterImageLeftOrRight(first.showHeadImage, first.isDirectionInTheLeft, first.title);
    _singleTextStartEvent = std::move(singleStart);
    _singleTextEndEvent = std::move(singleEnd);
    _dialogEndEvent = std::move(dialogEnd);
    showAt(*indicator, 0);
    // Closed before the coroutine starts, so a tap left over from an earlier list can't skip the
    // first line.
    canJumpToNextDialog = false;
    run(IEShowDialog(0));
}

// With the default ratio of 0.25, a later line with a title takes taps after 0.075 s of fading
// out, 0.05 s for the title and 0.55 s of settling, 0.675 s in all. Without a title it is 0.625 s,
// and the first line needs only the 0.55 s.
Sequence WMDialogManager::IEShowDialog(int index) {
    const float r = ratio;
    if (index == 0) {
        showAt(*indicator, 0);
    } else {
        fade(title, 0, 0.3f * r);
        fade(content, 0, 0.3f * r);
        fade(indicator, 0, 0.3f * r);
        co_await waitSeconds(0.3f * r);
    }
    currentTextIndex = index;
    // Runs with the index already moved on and, for later lines, the old text already faded out,
    // so the caller can change the scene between two lines.
    if (_singleTextStartEvent) _singleTextStartEvent(*this, index);
    const WMSceneDialog_Dialog& line = _dialogs.at(static_cast<std::size_t>(index));
    ShowCharacterImageLeftOrRight(line.showHeadImage, line.isDirectionInTheLeft, line.title);
    // A speaker is named by a term where the name is written differently in Chinese.
    title->setText(T(line.title));
    // A plate behind the title, where the box has one, shows only with a title.
    if (const Ref<Object> plate = title->object().parent(); plate && plate != &object()) {
        // The title's parent counts as a plate only if it is not the box itself; switching that
        // off would hide the whole dialog.
        plate->setActive(!line.title.empty());
    }
    content->setText({});
    content->richText = true;
    // Typing takes the same 0.5 s for a short line as for a long one.
    tween::typewrite(content, BXGameManager::GetTranslation(line.content), kTypeSeconds);
    if (index == 0) {
        // The box comes in with its first words: a frame that shows empty first, however briefly, reads as a fault.
        showAt(*title, 1);
        showAt(*content, 1);
    } else if (line.title.empty()) {
        // The title stays at the zero opacity the fade-out left it with, and the text needn't wait
        // for it.
        fade(content, 1, 0.3f * r);
    } else {
        fade(title, 1, 0.2f * r);
        co_await waitSeconds(0.2f * r);
        fade(content, 1, 0.3f * r);
    }
    // Slightly longer than the 0.5 s of typing, so the line is complete before the indicator
    // invites a tap. Shortening it below kTypeSeconds would let taps cut lines off.
    co_await waitSeconds(kSettleSeconds);
    fade(indicator, 1, 0.2f * r);
    canJumpToNextDialog = true;
}

void WMDialogManager::DialogButtoTapped() {
    if (!canJumpToNextDialog) return;
    // Closed before any callback runs, so a second tap during the change is ignored. IEShowDialog
    // opens it again once the next line has settled.
    canJumpToNextDialog = false;
    const int left = currentTextIndex;
    if (_singleTextEndEvent) _singleTextEndEvent(*this, left);
    const bool ends = _dialogs.at(static_cast<std::size_t>(left)).isEndDialog;
    _dialogs.at(static_cast<std::size_t>(left)).endingTriggerEvent();
    currentTextIndex = left + 1;
    if (currentTextIndex < static_cast<int>(_dialogs.size()) && !ends) {
        run(IEShowDialog(currentTextIndex));
    } else if (_dialogEndEvent) {
        _dialogEndEvent(*this);
    }
}

// "xx3" has the right length and prefix, and its digit 3 gives portrait 2. "xx9" and "xx12" fall
// back to portrait 0. The last check covers a box with fewer sprites than five, which yields an
// empty sprite.
Sprite WMDialogManager::getCharacterImage(const std::string& name) const {
    std::size_t portrait = 0;
    if (name.size() == kPortraitPrefix.size() + 1 && name.starts_with(kPortraitPrefix)) {
        const int number = name.back() - '0';
        if (number >= 1 && number <= kPortraits) portrait = static_cast<std::size_t>(number - 1);
    }
    return portrait < characterImage.size() ? characterImage[portrait] : Sprite();
}

void WMDialogManager::ShowCharacterImageLeftOrRight(bool showHeadImage, bool isDirectionInLeft,
                                                    const std::string& name) {
    // The background keeps the direction of the line before, as only a line with a portrait sets
    // it.
    if (!showHeadImage) {
        headImageLeft->object().setActive(false);
        headImageRight->object().setActive(false);
        return;
    }
    const Ref<Image> shown = isDirectionInLeft ? headImageLeft : headImageRight;
    (isDirectionInLeft ? headImageRight : headImageLeft)->object().setActive(false);
    shown->object().setActive(true);
    shown->setSprite(getCharacterImage(name));
    // The background is drawn for a portrait on the left; a negative x scale mirrors it for the
    // right.
    backgroundImg->scale = {isDirectionInLeft ? 1.0f : -1.0f, 1};
}

void WMDialogManager::ShowEyeAnim(std::function<void()> action) {
    // A call without an action keeps the one stored earlier, which then runs again.
    if (action) eyeAction = std::move(action);
    object().setActive(true);
    if (const Ref<CanvasGroup> group = object().get<CanvasGroup>()) {
        // The box is active but transparent and takes no taps. Nothing in this class raises the
        // group's opacity again, so the action has to make the box visible and tappable.
        group->alpha = 0;
        group->interactable = false;
        group->blocksTaps = false;
    }
    run(ShowEyeAnimtion());
}

// The action runs at 2 s, while the black picture still covers the scene; the black then fades for
// 0.5 s, and the animation object is switched off at 2.5 s. Without the object the action runs
// with no wait.
Sequence WMDialogManager::ShowEyeAnimtion() {
    logInfo("start Eye");
    // Without the animation the story still has to start.
    if (!eyeBlink) {
        if (eyeAction) eyeAction();
        co_return;
    }
    eyeBlink->setActive(true);
    co_await waitSeconds(kEyeSeconds);
    // The caller has the dialog layer up, and starts its first list here.
    if (eyeAction) eyeAction();
    if (const Ref<Object> black = eyeBlink->find("Black")) {
        if (const Ref<Image> image = black->get<Image>()) tween::fade(image, 0, kEyeOpenSeconds);
    }
    co_await waitSeconds(kEyeOpenSeconds);
    eyeBlink->setActive(false);
}

// Boss 7 gets slot 4, boss 8 slot 5, boss 9 slot 6, and boss 10 slot 4 again. A negative index
// comes back unchanged, so callers must clamp it first.
int dimensionBossDialogSlot(int index) {
    if (index < kBossSlots) return index;
    // Remainder 1, 2, 0 give slots 4, 5, 6.
    const int remainder = index % kRepeatedSlots;
    return kBossSlots - kRepeatedSlots + (remainder == 0 ? kRepeatedSlots - 1 : remainder - 1);
}

// The returned list belongs to this component and is not copied here.
const DialogList& WMDialogsManager::getDimensionBossDia(bool endFlag, int index) const {
    // Pointers to members, so one table serves any instance. Both tables must stay in slot order
    // and hold seven entries each.
    static const std::array openings{&WMDialogsManager::dialogs_dboss_0, &WMDialogsManager::dialogs_dboss_1,
                                     &WMDialogsManager::dialogs_dboss_2, &WMDialogsManager::dialogs_dboss_3,
                                     &WMDialogsManager::dialogs_dboss_4, &WMDialogsManager::dialogs_dboss_5,
                                     &WMDialogsManager::dialogs_dboss_6};
    static const std::array endings{&WMDialogsManager::dialogs_dboss_end_0, &WMDialogsManager::dialogs_dboss_end_1,
                                    &WMDialogsManager::dialogs_dboss_end_2, &WMDialogsManager::dialogs_dboss_end_3,
                                    &WMDialogsManager::dialogs_dboss_end_4, &WMDialogsManager::dialogs_dboss_end_5,
                                    &WMDialogsManager::dialogs_dboss_end_6};
    // An index of -1 becomes boss 0; unclamped, the cast would turn it into a huge position.
    const auto slot = static_cast<std::size_t>(dimensionBossDialogSlot(std::max(index, 0)));
    return this->*(endFlag ? endings : openings)[slot];
}

// The text NULL:"Hi"|xx2:"Go" gives two lines: "Hi" without a title, and "Go" with the title and
// portrait key "xx2".
DialogList WMDialogsManager::createADialog(std::string_view content, bool showHeadImage) {
    DialogList lines;
    for (const std::string& piece : split(content, '|')) {
        WMSceneDialog_Dialog line;
        line.showHeadImage = showHeadImage;
        const std::vector<std::string> parts = split(piece, ':');
        // A piece without a title and a quoted text (a missing term comes back as its bare key) is kept whole.
        // The quotes are cut as characters, so a translation quoted with wide marks stays whole text.
        const int length = parts.size() < 2 ? 0 : characterCount(parts[1]);
        if (length < 2) {
            line.content = piece;
        } else {
            line.title = parts[0] == kNoTitle ? "" : parts[0];
            // Drops the first and last character whatever they are: "Hi" in its quotes counts 4,
            // so 2 characters are taken from position 1. A bare pair of quotes gives an empty
            // line.
            line.content = substringByCharacters(parts[1], 1, length - 2);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tw
