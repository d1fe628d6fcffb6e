#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace tw {

/// Where sound comes out. Each playing clip is a voice, under a number that the caller gives and never reuses.
class Speaker {
public:
    virtual ~Speaker() = default;

    /// The machine's sound device, or null when it has none.
    static std::unique_ptr<Speaker> openDevice();

    /// Decodes a clip that will be played once or more, off the game's thread, so that its first playing does not wait
    /// for it. Nothing for the tune, which is streamed.
    virtual void prepare(const AudioClip& /*clip*/) {}
    virtual void start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void adjust(int voice, float volume, bool paused) = 0;
    virtual void stop(int voice) = 0;
};

}  // namespace tw
