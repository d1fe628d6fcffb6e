#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class Collider;
class Text;
struct WMSceneDialog_Dialog;

/// Narration: lines fade in and out one after another over an optionally drifting background, then an event fires.
class WMSpeechScene : public Component {
public:
    /// Shared by every speech scene, as the lines and the end of the last one started.
    static inline std::vector<std::string> speeches;
    static inline Event eve;

    Ref<Text> speechText;
    bool isScroll = false;
    bool scrollDirIsUp = false;
    float scrollDistance = 30;
    Ref<Object> bgImage;
    /// Fade the whole scene out and deactivate it at the end.
    bool isFade = true;

    static constexpr float kScrollDelay = 1.5f;
    static constexpr float kScrollSeconds = 5;
    static constexpr float kLineIn = 2;
    static constexpr float kLineHold = 2.5f;
    static constexpr float kLineOut = 0.5f;
    static constexpr float kEndSeconds = 2;

    void ShowSpeechScene(std::vector<std::string> sps, Event e);

private:
    void start() override;
    Sequence IEStartSpeech();
};

/// A zone that fires scene events when an object with the given tag enters it, by side if asked.
class WMTriggerManager : public Component {
public:
    bool triggerOnce = true;
    bool hasTrigged = false;
    std::string target = "Player";
    Event endingTriggerEvent;
    bool isTriggerDirectionAffectEvent = false;
    Event endingTriggerEvent_Left;
    Event endingTriggerEvent_Right;

    void OnTriggerEnter2D(Ref<Collider> other);

private:
    void wake() override;
};

/// A zone that holds a dialog list and an identifier made from its place.
class WMDialogZone : public Component {
public:
    std::vector<WMSceneDialog_Dialog> dialogs;
    bool skippable = true;
    std::string dialogID;

    std::string GetID() const;
    void Trigger() {}
    void OnTriggerEnter2D(Ref<Collider> other);

private:
    void start() override;
    void wake() override;
};

}  // namespace tw
