#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/engine.h"

namespace tw {

class AudioSource;
class Speaker;

/// Everything that is being played, as a service. Clips run in real time, and behave the same whether or not a speaker
/// is attached; only the windowed game attaches one.
class Audio : public System {
public:
    struct Played {
        std::string path;
        /// As it was heard, after the listener's volume.
        float volume;
    };

    Audio();
    ~Audio() override;

    /// Attaches the machine's sound device; without one the game stays silent.
    void openDevice();
    void attach(std::unique_ptr<Speaker> speaker);

    /// Scales every sound but those of sources that ignore it.
    float listenerVolume = 1;

    /// Readies a clip that may be played soon, so that its first playing costs the frame nothing.
    void prepare(const AudioClip& clip);
    /// Plays a clip to its end, over whatever else is playing.
    void playOnce(const AudioClip& clip, float volume = 1);
    /// The latest clips to have been started, oldest first.
    const std::vector<Played>& history() const { return _history; }
    /// How many clips have been started in all, so that a watcher can tell which of `history` came since it last
    /// looked.
    std::size_t startedCount() const { return _startedCount; }

    void endFrame() override;

private:
    friend class AudioSource;

    struct Voice {
        AudioClip clip;
        /// Empty for a one-shot.
        Ref<AudioSource> source;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        int id = 0;
        double secondsPlayed = 0;
        bool sent = false;
    };

    void start(Voice voice);
    void stop(const AudioSource& source);
    Voice* voiceOf(const AudioSource& source);
    float heardVolume(const Voice& voice) const;
    void send(Voice& voice);

    std::unique_ptr<Speaker> _speaker;
    std::vector<Voice> _voices;
    std::vector<Played> _history;
    std::size_t _startedCount = 0;
    int _lastVoiceId = 0;
};

}  // namespace tw
