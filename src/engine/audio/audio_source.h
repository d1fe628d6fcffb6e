#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tw {

/// Plays one clip at a time, for as long as it is active and enabled. For a sound that needs no control, use
/// `Audio::playOnce`.
class AudioSource : public Component {
public:
    /// These two are read by `play`.
    AudioClip clip;
    bool loop = false;

    float volume = 1;
    bool ignoreListenerVolume = false;
    bool playOnEnable = false;
    /// Played once and left alone: a copy that starts in the same frame as another such copy of its clip, or as a
    /// `playOnce` of it, is heard as that one.
    bool sharesTwins = false;

    /// Goes on from a pause in the same clip, and otherwise starts from the beginning.
    void play();
    void pause();
    void stop();
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override { stop(); }
};

}  // namespace tw
