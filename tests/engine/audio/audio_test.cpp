#include "engine/audio/audio.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

/// What the device played, through SDL's disk driver: 16-bit stereo at 44.1 kHz, in real time.
class HeardTest : public AudioTest {
protected:
    HeardTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        audio.openDevice();
    }
    ~HeardTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }

    /// Plays on, stepping the engine as a window would, until the device has written `length` more of sound. A busy
    /// machine may starve the device's thread, so the written sound, not the wall clock, is the measure.
    void playFor(std::chrono::milliseconds length) {
        constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * sizeof(std::int16_t);
        played += length;
        const std::uintmax_t wanted = kBytesPerSecond * static_cast<std::uintmax_t>(played.count()) / 1000;
        const auto giveUp = std::chrono::steady_clock::now() + 10 * length;
        while (writtenBytes() < wanted && std::chrono::steady_clock::now() < giveUp) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    std::uintmax_t writtenBytes() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    }

    /// Closes the device and answers the peak of each 5 ms of what it played, in dBFS.
    std::vector<float> peaks() {
        audio.attach(nullptr);
        std::ifstream in(file, std::ios::binary);
        std::vector<std::int16_t> samples(std::filesystem::file_size(file) / sizeof(std::int16_t));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        constexpr std::size_t kBlock = 2 * 44100 / 200;
        std::vector<float> found;
        for (std::size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
            int peak = 0;
            for (std::size_t at = start; at < start + kBlock; ++at) peak = std::max(peak, std::abs(int{samples[at]}));
            found.push_back(peak == 0 ? -120.0f : 20 * std::log10(peak / 32768.0f));
        }
        return found;
    }

    std::string file = (std::filesystem::temp_directory_path() / fmt::format("heard-{}.raw", getpid())).string();
    std::chrono::milliseconds played{0};
};

// A tune's first samples ring with its own last notes, so a cold start clicks, and so does a cut, whether by a change
// of tune or by the music switch.
TEST_F(HeardTest, TunesSwellInAndDieAwayWithoutAClick) {
    source->clip = AudioClip::load("Sound/musicMapScene");
    source->loop = true;
    source->play();
    playFor(std::chrono::milliseconds(700));
    source->clip = AudioClip::load("Sound/musicHomeScene");
    source->play();
    playFor(std::chrono::milliseconds(900));
    source->volume = 0;
    playFor(std::chrono::milliseconds(400));
    const std::vector<float> heard = peaks();

    constexpr float kSilent = -60;
    constexpr float kLoud = -30;
    int sounding = 0;
    int longestGap = 0;
    for (std::size_t block = 1, gap = 0; block < heard.size(); ++block) {
        EXPECT_FALSE(heard[block - 1] < kSilent && heard[block] > kLoud) << "a click in at " << block * 5 << " ms";
        EXPECT_FALSE(heard[block - 1] > kLoud && heard[block] < kSilent) << "a cut at " << block * 5 << " ms";
        if (heard[block] < kSilent) {
            ++gap;
        } else {
            if (sounding > 0) longestGap = std::max(longestGap, static_cast<int>(gap));
            gap = 0;
            ++sounding;
        }
    }
    // Both tunes were heard, with no more than a breath between them.
    EXPECT_GT(sounding, 200);
    EXPECT_LT(longestGap * 5, 300);
}

}  // namespace
}  // namespace tw
