#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "engine/resources/resources.h"
#include "platform/log.h"

namespace tw {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 24;
constexpr int kNoVoice = -1;
// Long enough that a tune swells in and dies away over several of the mixer's steps, short enough for a scene change.
constexpr int kTuneFadeMilliseconds = 200;

// Every clip is built to one loudness (docs/assets.md); the mix sets the tune under the effects, so that no effect is
// lost in a loud bar, and leaves the effects the headroom for several to sound at once without clipping.
constexpr float kTuneGain = 0.5f;
constexpr float kEffectGain = 0.8f;

int mixerVolume(float volume, float gain) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * gain * MIX_MAX_VOLUME));
}

// A change of volume, such as a switch turned off, is spread over a few frames: SDL_mixer applies a volume at once,
// and a sound that drops to nothing mid-wave clicks. Each frame moves it by a third of where it stands (at least this
// much, of 128), so that it dies away evenly in about ten frames and its last step to silence is far too small to hear.
constexpr int kLeastVolumeStep = 2;

int eased(int current, int target) {
    const int step = std::max(kLeastVolumeStep, current / 3);
    return std::clamp(target, current - step, current + step);
}

/// Holds back the standard error while it lives. The sound libraries that SDL tries in turn each write their own
/// failure there, several lines apiece on a machine without a sound card; the game's one line says it better.
class QuietStandardError {
public:
    QuietStandardError() : _saved(dup(STDERR_FILENO)) {
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) close(nothing);
    }
    ~QuietStandardError() {
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved;
};

/// Streams one loop, the music, from its file; every other clip is decoded once and kept.
///
/// A tune fades in and out: its first samples hold the ring of its own last notes, so a cold start would click, as
/// would a cut. SDL_mixer streams one tune at a time, and a new one waits, silent, until the old one has faded out.
class DeviceSpeaker final : public Speaker {
public:
    DeviceSpeaker() {
        Mix_AllocateChannels(kChannels);
        _channelVoices.fill(kNoVoice);
    }

    ~DeviceSpeaker() override {
        Mix_HaltMusic();
        Mix_FreeMusic(_tune.music);
        Mix_FreeMusic(_fading);
        Mix_HaltChannel(-1);
        for (const auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(int voice, const AudioClip& clip, bool loop, float volume) override {
        const std::string file = assetPath(clip.path + ".ogg");
        if (loop && _tune.voice == kNoVoice) {
            Mix_Music* music = Mix_LoadMUS(file.c_str());
            if (!music) return logWarning("cannot play {}: {}", file, Mix_GetError());
            _tune = {.voice = voice, .music = music, .volume = mixerVolume(volume, kTuneGain)};
            beginTuneOnceFree();
            return;
        }
        const auto [entry, isNew] = _chunks.try_emplace(clip.path);
        if (isNew) entry->second = Mix_LoadWAV(file.c_str());
        if (isNew && !entry->second) logWarning("cannot play {}: {}", file, Mix_GetError());
        // With every channel busy, one more sound would not be missed.
        const int channel = Mix_GroupAvailable(-1);
        if (!entry->second || channel < 0) return;
        _channelVoices[channel] = voice;
        Mix_Volume(channel, mixerVolume(volume, kEffectGain));
        Mix_PlayChannel(channel, entry->second, loop ? -1 : 0);
    }

    void adjust(int voice, float volume, bool paused) override {
        if (voice == _tune.voice) {
            _tune.volume = mixerVolume(volume, kTuneGain);
            if (!_tune.begun) return beginTuneOnceFree();
            Mix_VolumeMusic(eased(Mix_VolumeMusic(-1), _tune.volume));
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            Mix_Volume(channel, eased(Mix_Volume(channel, -1), mixerVolume(volume, kEffectGain)));
            paused ? Mix_Pause(channel) : Mix_Resume(channel);
        }
    }

    void stop(int voice) override {
        if (voice == _tune.voice) {
            const bool sounding = _tune.begun && Mix_PlayingMusic();
            Mix_Music* music = std::exchange(_tune, {}).music;
            // A paused tune would never finish its fade.
            if (sounding && !Mix_PausedMusic() && Mix_FadeOutMusic(kTuneFadeMilliseconds) == 1) {
                Mix_FreeMusic(std::exchange(_fading, music));
            } else {
                if (sounding) Mix_HaltMusic();
                Mix_FreeMusic(music);
            }
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            Mix_HaltChannel(channel);
        }
    }

private:
    struct Tune {
        int voice = kNoVoice;
        Mix_Music* music = nullptr;
        int volume = 0;
        bool begun = false;
    };

    void beginTuneOnceFree() {
        if (_fading && Mix_PlayingMusic()) return;
        Mix_FreeMusic(std::exchange(_fading, nullptr));
        Mix_VolumeMusic(_tune.volume);
        _tune.begun = Mix_FadeInMusic(_tune.music, -1, kTuneFadeMilliseconds) == 0;
        if (_tune.begun) return;
        logWarning("cannot play a tune: {}", Mix_GetError());
        Mix_FreeMusic(std::exchange(_tune, {}).music);
    }

    int channelOf(int voice) const {
        return static_cast<int>(std::ranges::find(_channelVoices, voice) - _channelVoices.begin());
    }

    Tune _tune;
    /// The tune before, until its fade has ended.
    Mix_Music* _fading = nullptr;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::array<int, kChannels> _channelVoices;
};

}  // namespace

std::unique_ptr<Speaker> Speaker::openDevice() {
    bool started = false;
    bool opened = false;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0;
    }
    if (opened) return std::make_unique<DeviceSpeaker>();
    logWarning("playing without sound: {}", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

}  // namespace tw
