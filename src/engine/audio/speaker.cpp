#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <future>
#include <system_error>
#include <utility>

#include "engine/resources/resources.h"
#include "platform/log.h"
#include "platform/open_files.h"

namespace tw {

namespace {

constexpr int kSampleRate = 44100;
/// What opening the sound takes at once: the mixer's libraries one after another, and the device with its server's
/// socket.
constexpr int kFilesToOpenTheDevice = 2;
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

/// The sound mixer's library, opened with the device rather than linked: it brings two dozen libraries of its own (for
/// formats the game never plays, synthesisers and sound servers), which would otherwise be loaded and started before
/// the first frame of every launch. A machine without it plays silently.
class Mixer {
public:
    static const Mixer* open() {
        static const Mixer mixer;
        return mixer._library ? &mixer : nullptr;
    }

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadMUS) loadMusic = nullptr;
    decltype(&::Mix_FreeMusic) freeMusic = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&::Mix_FadeInMusic) fadeInMusic = nullptr;
    decltype(&::Mix_FadeOutMusic) fadeOutMusic = nullptr;
    decltype(&::Mix_HaltMusic) haltMusic = nullptr;
    decltype(&::Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&::Mix_PausedMusic) pausedMusic = nullptr;

private:
    Mixer() : _library(dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (!_library) return;
        const bool found = find(openAudio, "Mix_OpenAudio") && find(closeAudio, "Mix_CloseAudio") &&
                           find(allocateChannels, "Mix_AllocateChannels") && find(loadMusic, "Mix_LoadMUS") &&
                           find(freeMusic, "Mix_FreeMusic") && find(loadWav, "Mix_LoadWAV_RW") &&
                           find(freeChunk, "Mix_FreeChunk") && find(groupAvailable, "Mix_GroupAvailable") &&
                           find(volume, "Mix_Volume") && find(playChannel, "Mix_PlayChannelTimed") &&
                           find(pause, "Mix_Pause") && find(resume, "Mix_Resume") &&
                           find(haltChannel, "Mix_HaltChannel") && find(volumeMusic, "Mix_VolumeMusic") &&
                           find(fadeInMusic, "Mix_FadeInMusic") && find(fadeOutMusic, "Mix_FadeOutMusic") &&
                           find(haltMusic, "Mix_HaltMusic") && find(pauseMusic, "Mix_PauseMusic") &&
                           find(resumeMusic, "Mix_ResumeMusic") && find(playingMusic, "Mix_PlayingMusic") &&
                           find(pausedMusic, "Mix_PausedMusic");
        if (!found) dlclose(std::exchange(_library, nullptr));
    }
    // Kept open until the process ends, for the next speaker.
    ~Mixer() = default;

    template <typename Function>
    bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(_library, name));
        return function != nullptr;
    }

    void* _library;
};

/// Streams one loop, the music, from its file; every other clip is decoded once and kept.
///
/// A tune fades in and out: its first samples hold the ring of its own last notes, so a cold start would click, as
/// would a cut. SDL_mixer streams one tune at a time, and a new one waits, silent, until the old one has faded out.
class DeviceSpeaker final : public Speaker {
public:
    explicit DeviceSpeaker(const Mixer& mix) : _mix(mix) {
        _mix.allocateChannels(kChannels);
        _channelVoices.fill(kNoVoice);
    }

    ~DeviceSpeaker() override {
        _mix.haltMusic();
        _mix.freeMusic(_tune.music);
        _mix.freeMusic(_fading);
        _mix.haltChannel(-1);
        for (auto& [path, decoding] : _decoding) _chunks.try_emplace(path, decoding.get());
        for (const auto& [path, chunk] : _chunks) _mix.freeChunk(chunk);
        _mix.closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(int voice, const AudioClip& clip, bool loop, float volume) override {
        const std::string file = assetPath(clip.path + ".ogg");
        if (loop && _tune.voice == kNoVoice) {
            Mix_Music* music = _mix.loadMusic(file.c_str());
            if (!music) return logWarning("cannot play {}: {}", file, SDL_GetError());
            _tune = {.voice = voice, .music = music, .volume = mixerVolume(volume, kTuneGain)};
            beginTuneOnceFree();
            return;
        }
        const auto [entry, isNew] = _chunks.try_emplace(clip.path);
        if (isNew) {
            const auto decoding = _decoding.find(clip.path);
            if (decoding != _decoding.end()) {
                entry->second = decoding->second.get();
                _decoding.erase(decoding);
            } else {
                entry->second = _mix.loadWav(SDL_RWFromFile(file.c_str(), "rb"), 1);
            }
        }
        if (isNew && !entry->second) logWarning("cannot play {}: {}", file, SDL_GetError());
        // With every channel busy, one more sound would not be missed.
        const int channel = _mix.groupAvailable(-1);
        if (!entry->second || channel < 0) return;
        _channelVoices[channel] = voice;
        _mix.volume(channel, mixerVolume(volume, kEffectGain));
        _mix.playChannel(channel, entry->second, loop ? -1 : 0, -1);
    }

    void prepare(const AudioClip& clip) override {
        if (clip.path.empty() || _chunks.contains(clip.path) || _decoding.contains(clip.path)) return;
        // The mixer decodes a clip whole into the device's format, reading only the format it opened with.
        try {
            _decoding.emplace(clip.path, std::async(std::launch::async, [this, file = assetPath(clip.path + ".ogg")] {
                                  return _mix.loadWav(SDL_RWFromFile(file.c_str(), "rb"), 1);
                              }));
        } catch (const std::system_error&) {
            // No thread to be had: the clip is decoded as it is first played.
        }
    }

    void adjust(int voice, float volume, bool paused) override {
        if (voice == _tune.voice) {
            _tune.volume = mixerVolume(volume, kTuneGain);
            if (!_tune.begun) return beginTuneOnceFree();
            _mix.volumeMusic(eased(_mix.volumeMusic(-1), _tune.volume));
            paused ? _mix.pauseMusic() : _mix.resumeMusic();
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            _mix.volume(channel, eased(_mix.volume(channel, -1), mixerVolume(volume, kEffectGain)));
            paused ? _mix.pause(channel) : _mix.resume(channel);
        }
    }

    void stop(int voice) override {
        if (voice == _tune.voice) {
            const bool sounding = _tune.begun && _mix.playingMusic();
            Mix_Music* music = std::exchange(_tune, {}).music;
            // A paused tune would never finish its fade.
            if (sounding && !_mix.pausedMusic() && _mix.fadeOutMusic(kTuneFadeMilliseconds) == 1) {
                _mix.freeMusic(std::exchange(_fading, music));
            } else {
                if (sounding) _mix.haltMusic();
                _mix.freeMusic(music);
            }
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            _mix.haltChannel(channel);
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
        if (_fading && _mix.playingMusic()) return;
        _mix.freeMusic(std::exchange(_fading, nullptr));
        _mix.volumeMusic(_tune.volume);
        _tune.begun = _mix.fadeInMusic(_tune.music, -1, kTuneFadeMilliseconds) == 0;
        if (_tune.begun) return;
        logWarning("cannot play a tune: {}", SDL_GetError());
        _mix.freeMusic(std::exchange(_tune, {}).music);
    }

    int channelOf(int voice) const {
        return static_cast<int>(std::ranges::find(_channelVoices, voice) - _channelVoices.begin());
    }

    const Mixer& _mix;
    Tune _tune;
    /// The tune before, until its fade has ended.
    Mix_Music* _fading = nullptr;
    std::map<std::string, Mix_Chunk*> _chunks;
    /// Clips decoded ahead of their first playing, until then.
    std::map<std::string, std::future<Mix_Chunk*>> _decoding;
    std::array<int, kChannels> _channelVoices;
};

}  // namespace

std::unique_ptr<Speaker> Speaker::openDevice() {
    errno = 0;
    const Mixer* mix = Mixer::open();
    // Sound is not needed to play: a limit on open files that refuses it is said, and the game goes on.
    if (!mix && openFilesRanShort(errno, kFilesToOpenTheDevice)) {
        logWarning("playing without sound: the system's limit on open files was reached");
        return nullptr;
    }
    if (!mix) {
        logWarning("playing without sound: the sound mixer's library (libSDL2_mixer) is missing");
        return nullptr;
    }
    bool started = false;
    bool opened = false;
    {
        const QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        opened = started && mix->openAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0;
    }
    if (opened) return std::make_unique<DeviceSpeaker>(*mix);
    if (openFilesRanShort(errno, kFilesToOpenTheDevice)) {
        logWarning("playing without sound: the system's limit on open files was reached ({})", SDL_GetError());
    } else {
        logWarning("playing without sound: {}", SDL_GetError());
    }
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

}  // namespace tw
