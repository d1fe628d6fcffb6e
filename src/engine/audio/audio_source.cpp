/*
 * Drives the one voice that a source may have in the audio service. The source holds no playing
 * state of its own: whether it plays or is paused is read from that voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(AudioSource) {
    TW_FIELD(clip);
    TW_FIELD(loop);
    TW_FIELD(volume);
    TW_FIELD(ignoreListenerVolume);
    TW_FIELD(playOnEnable);
    TW_OPERATION(play);
    TW_OPERATION(stop);
}

void AudioSource::play() {
    Audio& audio = service<Audio>();
    if (Audio::Voice* voice = audio.voiceOf(*this); voice && voice->paused && voice->clip == clip) {
        voice->paused = false;
        return;
    }
    // The old voice goes first, since `voiceOf` expects at most one for each source. This happens
    // even when the source is inactive and nothing new starts.
    stop();
    if (isActiveAndEnabled()) audio.start({.clip = clip, .source = *this, .loop = loop});
}

void AudioSource::pause() {
    if (Audio::Voice* voice = service<Audio>().voiceOf(*this)) voice->paused = true;
}

void AudioSource::stop() {
    service<Audio>().stop(*this);
}

bool AudioSource::isPlaying() const {
    const Audio::Voice* voice = service<Audio>().voiceOf(*this);
    return voice && !voice->paused;
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

}  // namespace tw
