/*
 * Keeps the list of playing voices and brings the speaker into line with it once a frame. Starting
 * a clip only records a voice, or merges it into an equal one that has not been sent yet; the end
 * of the frame sends it, counts its time and drops it once its length has passed. Time is counted
 * here and not asked of the speaker, so voices end on schedule in silence too.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"

namespace tw {

namespace {

constexpr std::size_t kHistoryLength = 256;

}  // namespace

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::openDevice() {
    attach(Speaker::openDevice());
}

void Audio::attach(std::unique_ptr<Speaker> speaker) {
    _speaker = std::move(speaker);
    // A new speaker knows none of the voices, so each is started on it at the next `endFrame`.
    for (Voice& voice : _voices) voice.sent = false;
}

void Audio::prepare(const AudioClip& clip) {
    if (_speaker && clip) _speaker->prepare(clip);
}

void Audio::playOnce(const AudioClip& clip, float volume) {
    start({.clip = clip, .volume = volume});
}

void Audio::start(Voice voice) {
    if (!voice.clip) return;
    voice.id = ++_lastVoiceId;
    if (_history.size() == kHistoryLength) _history.erase(_history.begin());
    // Recorded before twins are merged, so a copy that is folded into another still counts as
    // started.
    _history.push_back({voice.clip.path, heardVolume(voice)});
    ++_startedCount;

    // Copies of a clip that start together only add up to one that is too loud.
    const auto shares = [](const Voice& each) { return !each.source || each.source->sharesTwins; };
    const auto isTwin = [&](const Voice& other) { return !other.sent && shares(other) && other.clip == voice.clip; };
    const auto twin = shares(voice) ? std::ranges::find_if(_voices, isTwin) : _voices.end();
    if (twin == _voices.end()) {
        _voices.push_back(std::move(voice));
        return;
    }
    // The one heard plays at the loudest copy's volume.
    const float volume = voice.source ? voice.source->volume : voice.volume;
    // A source's voice is heard at the source's own volume, so that field is what gets raised: 0.4
    // joined by a copy at 0.7 becomes 0.7. The joining copy gets no voice, and `voiceOf` finds
    // none for its source.
    float& heard = twin->source ? twin->source->volume : twin->volume;
    heard = std::max(heard, volume);
}

void Audio::stop(const AudioSource& source) {
    const Voice* voice = voiceOf(source);
    if (!voice) return;
    if (_speaker) _speaker->stop(voice->id);
    _voices.erase(_voices.begin() + (voice - _voices.data()));
}

// The pointer leads into `_voices` and holds only until a voice is added or removed.
Audio::Voice* Audio::voiceOf(const AudioSource& source) {
    const auto found = std::ranges::find_if(_voices, [&](const Voice& voice) { return voice.source == &source; });
    return found == _voices.end() ? nullptr : &*found;
}

float Audio::heardVolume(const Voice& voice) const {
    if (!voice.source) return voice.volume * listenerVolume;
    return voice.source->volume * (voice.source->ignoreListenerVolume ? 1 : listenerVolume);
}

// Voices reach the speaker only here, so that a volume set just after `play` holds from the first sample.
void Audio::endFrame() {
    for (Voice& voice : _voices) {
        // A voice's first frame adds nothing, as it is not sent until the line below; paused time
        // is not counted either.
        if (voice.sent && !voice.paused) voice.secondsPlayed += frameTime().realDelta;
        send(voice);
    }
    std::erase_if(_voices, [](const Voice& voice) { return !voice.loop && voice.secondsPlayed >= voice.clip.length; });
}

void Audio::send(Voice& voice) {
    // Marked as sent even without a speaker, or its time would never advance.
    const bool isNew = !std::exchange(voice.sent, true);
    if (!_speaker) return;
    if (isNew) _speaker->start(voice.id, voice.clip, voice.loop, heardVolume(voice));
    _speaker->adjust(voice.id, heardVolume(voice), voice.paused);
}

}  // namespace tw
