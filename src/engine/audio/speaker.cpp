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

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
class DeviceSpeaker final : public Speaker {
public:
    DeviceSpeaker() {
        Mix_AllocateChannels(kChannels);
        _channelVoices.fill(kNoVoice);
    }

    ~DeviceSpeaker() override {
        stop(_streamVoice);
        Mix_HaltChannel(-1);
        for (const auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(int voice, const AudioClip& clip, bool loop, float volume) override {
        const std::string file = assetPath(clip.path + ".ogg");
        if (loop && !_stream) {
            _stream = Mix_LoadMUS(file.c_str());
            if (!_stream) return logWarning("cannot play {}: {}", file, Mix_GetError());
            _streamVoice = voice;
            Mix_VolumeMusic(mixerVolume(volume));
            Mix_PlayMusic(_stream, -1);
            return;
        }
        const auto [entry, isNew] = _chunks.try_emplace(clip.path);
        if (isNew) entry->second = Mix_LoadWAV(file.c_str());
        if (isNew && !entry->second) logWarning("cannot play {}: {}", file, Mix_GetError());
        // With every channel busy, one more sound would not be missed.
        const int channel = Mix_GroupAvailable(-1);
        if (!entry->second || channel < 0) return;
        _channelVoices[channel] = voice;
        Mix_Volume(channel, mixerVolume(volume));
        Mix_PlayChannel(channel, entry->second, loop ? -1 : 0);
    }

    void adjust(int voice, float volume, bool paused) override {
        if (voice == _streamVoice) {
            Mix_VolumeMusic(mixerVolume(volume));
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            Mix_Volume(channel, mixerVolume(volume));
            paused ? Mix_Pause(channel) : Mix_Resume(channel);
        }
    }

    void stop(int voice) override {
        if (voice == _streamVoice) {
            Mix_FreeMusic(std::exchange(_stream, nullptr));
            _streamVoice = kNoVoice;
        } else if (const int channel = channelOf(voice); channel < kChannels) {
            Mix_HaltChannel(channel);
        }
    }

private:
    int channelOf(int voice) const {
        return static_cast<int>(std::ranges::find(_channelVoices, voice) - _channelVoices.begin());
    }

    Mix_Music* _stream = nullptr;
    int _streamVoice = kNoVoice;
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
