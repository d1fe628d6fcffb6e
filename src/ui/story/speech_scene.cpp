/*
 * Plays narration and reacts to objects entering zones. A speech scene shows its lines one by one
 * in a coroutine, then fires an event and fades itself out. The zones hook onto the collider of
 * their own object and check the tag of whatever enters before acting.
 */
#include "ui/story/speech_scene.h"

#include <fmt/format.h>

#include "engine/input/collider.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "ui/story/dialogs.h"

namespace tw {

TW_COMPONENT(WMSpeechScene) {
    TW_FIELD(speechText);
    TW_FIELD(isScroll);
    TW_FIELD(scrollDirIsUp);
    TW_FIELD(scrollDistance);
    TW_OPTIONAL(bgImage);
    TW_FIELD(isFade);
}

TW_COMPONENT(WMTriggerManager) {
    TW_FIELD(triggerOnce);
    TW_FIELD(target);
    TW_FIELD(endingTriggerEvent);
    TW_FIELD(isTriggerDirectionAffectEvent);
    TW_FIELD(endingTriggerEvent_Left);
    TW_FIELD(endingTriggerEvent_Right);
}

TW_COMPONENT(WMDialogZone) {
    TW_FIELD_AS(dialog, dialogs);
    TW_FIELD(skippable);
    TW_FIELD(dialogID);
}

void WMSpeechScene::start() {
    speechText->setText({});
}

void WMSpeechScene::ShowSpeechScene(std::vector<std::string> sps, Event e) {
    speeches = std::move(sps);
    eve = std::move(e);
    run(IEStartSpeech());
}

// Each line takes 3 s: 2 s fading in, 0.5 s at full strength and 0.5 s fading out. Two lines
// without scrolling fire the event after 8 s, with scrolling after 9.5 s. An empty list still
// reaches the event.
Sequence WMSpeechScene::IEStartSpeech() {
    speechText->color = speechText->color.withAlpha(0);
    if (isScroll) {
        co_await waitSeconds(kScrollDelay);
        if (bgImage) {
            const Vec2 to = bgImage->localPosition() + Vec2{0, scrollDirIsUp ? scrollDistance : -scrollDistance};
            // Not waited for: the 5 s drift runs behind the first lines.
            tween::move(bgImage, tween::Space::Local, to, kScrollSeconds);
        }
    }
    // Copied: another speech scene may replace the shared lines meanwhile.
    const std::vector<std::string> lines = speeches;
    for (const std::string& line : lines) {
        speechText->setText(line);
        tween::fade(speechText, 1, kLineIn);
        co_await waitSeconds(kLineHold);
        tween::fade(speechText, 0, kLineOut);
        co_await waitSeconds(kLineOut);
    }
    co_await waitSeconds(kEndSeconds);
    if (isFade) {
        if (const Ref<CanvasGroup> group = object().get<CanvasGroup>()) tween::fade(group, 0, kEndSeconds);
    }
    // Fires as the fade begins, so what it starts appears beneath the fading scene. The object is
    // switched off only after the 2 s fade.
    eve();
    co_await waitSeconds(kEndSeconds);
    if (isFade) object().setActive(false);
}

void WMTriggerManager::wake() {
    if (const Ref<Collider> zone = object().get<Collider>()) {
        zone->onTriggerEnter.add(*this, [this](Ref<Collider> other) { OnTriggerEnter2D(other); });
    }
}

void WMTriggerManager::OnTriggerEnter2D(Ref<Collider> other) {
    if (!other || other->object().tag != target) return;
    if (triggerOnce && hasTrigged) return;
    // Set before the events run, so an event that causes another entry can't fire a one-time zone
    // twice.
    hasTrigged = true;
    if (!isTriggerDirectionAffectEvent) {
        // The side is judged by the centres' x at the moment of entry; equal centres count as
        // left.
        endingTriggerEvent();
    } else if (other->object().canvasBounds().centre().x > object().canvasBounds().centre().x) {
        endingTriggerEvent_Right();
    } else {
        endingTriggerEvent_Left();
    }
}

// The identifier follows from the zone's place, so moving the zone changes it.
std::string WMDialogZone::GetID() const {
    const Vec2 place = object().canvasBounds().centre() / kCanvasUnitsPerWorldUnit;
    return fmt::format("dialog_{}_{}", place.x, place.y);
}

void WMDialogZone::wake() {
    if (const Ref<Collider> zone = object().get<Collider>()) {
        zone->onTriggerEnter.add(*this, [this](Ref<Collider> other) { OnTriggerEnter2D(other); });
    }
}

void WMDialogZone::start() {
    // An identifier given in the layout wins over the computed one.
    if (dialogID.empty()) dialogID = GetID();
}

void WMDialogZone::OnTriggerEnter2D(Ref<Collider> other) {
    // A zone only recognises the player; what follows is the scene's.
    if (other && other->object().tag == "Player") Trigger();
}

}  // namespace tw
