#include "engine/audio/audio.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"
#include "support/engine_test.h"

namespace tw {
namespace {

/// The volume of each voice that sounds, in the order in which they began.
struct FakeSpeaker : Speaker {
    void start(int voice, const AudioClip&, bool, float) override { lastStarted = voice; }
    void adjust(int voice, float volume, bool paused) override { volumes[voice] = paused ? 0 : volume; }
    void stop(int voice) override { volumes.erase(voice); }

    std::map<int, float> volumes;
    int lastStarted = 0;
};

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        source = loadScene("<object><AudioSource/></object>").inChildren<AudioSource>();
        source->clip = {"tune", 1};
        auto fake = std::make_unique<FakeSpeaker>();
        speaker = fake.get();
        audio.attach(std::move(fake));
    }

    Audio& audio = service<Audio>();
    FakeSpeaker* speaker;
    Ref<AudioSource> source;
};

TEST_F(AudioTest, MusicCanIgnoreTheListenerAndTwinEffectsSoundOnce) {
    source->loop = source->ignoreListenerVolume = true;
    source->play();
    audio.listenerVolume = 0.5f;
    audio.playOnce({"click", 1}, 0.2f);
    audio.playOnce({"click", 1}, 0.5f);
    audio.playOnce({});
    stepSeconds(2);
    EXPECT_EQ(speaker->volumes, (std::map<int, float>{{1, 1}, {2, 0.25f}}));
    EXPECT_EQ(audio.history().size(), 3u);

    source->object().destroy();
    step();
    EXPECT_FALSE(speaker->volumes.contains(1));
}

TEST_F(AudioTest, ASourceResumesAfterAPauseAndEndsInRealTime) {
    frameTime().scale = 3;
    source->play();
    stepSeconds(0.6f);
    source->pause();
    stepSeconds(2);
    EXPECT_EQ(speaker->volumes.at(1), 0);
    source->play();
    stepSeconds(0.3f);
    EXPECT_TRUE(source->isPlaying());
    stepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(speaker->lastStarted, 1);
}

TEST_F(AudioTest, WithoutADeviceItPlaysOnSilently) {
    setenv("SDL_AUDIODRIVER", "absent", 1);
    audio.openDevice();
    unsetenv("SDL_AUDIODRIVER");
    source->play();
    step();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace tw
