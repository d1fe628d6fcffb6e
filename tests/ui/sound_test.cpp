/*
 * Tests sound at two depths: which clips the game asks to play, and what then reaches the speaker.
 * The Sound fixture takes the manager from the game manager and reads the audio service's history
 * of plays. SoundHeard adds a fake speaker that tracks the volume of each sounding voice, which
 * shows how long sounds last and which are merged. The last test loads the built clips by name and
 * checks their lengths.
 */
#include "ui/sound/wm_sound_manager.h"

#include <map>
#include <memory>

#include "core/game_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"
#include "engine/scene/scenes.h"
#include "state/records/settings.h"
#include "support/engine_test.h"
#include "ui/settings/shared_records.h"

namespace tw {
namespace {

class Sound : public EngineTest {
protected:
    Sound() {
        // The first call brings the game manager into being, and the step lets it set up its
        // audioManager; only then can the pointer be read.
        BXGameManager::Instance();
        step();
        manager = BXGameManager::Instance().audioManager;
    }
    /// A clip that the tests may play whether or not it was built.
    static AudioClip clip(const char* name) { return AudioClip{name, 2}; }

    // A Ref, which turns false once its object is destroyed, so tests can check it before use.
    Ref<WMSoundManager> manager;
};

TEST_F(Sound, TheGameManagerMakesTheManagerWithALoopingMusicSource) {
    ASSERT_TRUE(manager);
    EXPECT_EQ(WMSoundManager::Instance(), manager);
    EXPECT_TRUE(manager->audioSource->loop);
    EXPECT_TRUE(manager->audioSource->ignoreListenerVolume);
}

TEST_F(Sound, MusicByNameRestartsOnlyForAnotherTrack) {
    manager->music[0] = clip("Sound/musicHomeScene");
    manager->music[1] = clip("Sound/musicMapScene");
    // Four requests make two plays: asking again for the running track does not restart it, and an
    // unknown name leaves it playing.
    manager->ChangeMusicTo("musicHomeScene");
    stepSeconds(0.5f);
    manager->ChangeMusicTo("musicHomeScene");
    manager->ChangeMusicTo("noSuchTrack");
    EXPECT_EQ(manager->audioSource->clip.path, "Sound/musicHomeScene");
    manager->ChangeMusicTo("musicMapScene");
    const std::vector<Audio::Played>& played = service<Audio>().history();
    ASSERT_EQ(played.size(), 2U);
    EXPECT_EQ(played.back().path, "Sound/musicMapScene");
}

TEST_F(Sound, IndicesOutsideTheTableClickAndEffectsFollowTheSoundSwitch) {
    EXPECT_EQ(WMSoundManager::effectName(13), "effect_btn_popWindow");
    EXPECT_EQ(WMSoundManager::effectName(40), "effect_battle_deathDodge_skill");
    // The table runs from 1 to 40. Indices on either side of it, and negative ones, give the
    // ordinary click and not an error.
    for (const int outside : {0, 41, -1}) EXPECT_EQ(WMSoundManager::effectName(outside), "effect_btn_UI");

    manager->effect_btn_UI = clip("Sound/effect_btn_UI");
    manager->music[0] = clip("Sound/musicHomeScene");
    settingsRecord()->isSoundEffectOn(false);
    // The record alone is not enough; this call carries the changed switch over to the audio.
    BXGameManager::Instance().UpdateMusicAndSoundState();
    manager->ChangeMusicTo("musicHomeScene");
    manager->PlayButtonSound(41);
    const std::vector<Audio::Played>& played = service<Audio>().history();
    // A muted effect is still played and recorded, but at volume 0. The music keeps its full
    // volume, since the sound switch does not govern it.
    ASSERT_EQ(played.size(), 2U);
    EXPECT_FLOAT_EQ(played[0].volume, 1);
    EXPECT_EQ(played[1].path, "Sound/effect_btn_UI");
    EXPECT_FLOAT_EQ(played[1].volume, 0);
}

TEST_F(Sound, EachEffectPlaysOnATemporaryObjectAtTheManagerThatGoesWhenItEnds) {
    manager->effects[0] = clip("Sound/effect_btn_Close");
    EXPECT_EQ(manager->object().worldPosition(), Vec2()) << "the manager stands at the origin";
    manager->PlayButtonSound(1);
    WMSoundManager::PlayInGameEffect(clip("Sound/effect_battl_addBuff"), 0.5f);
    const std::vector<Ref<AudioSource>> sources = scenes().findAll<AudioSource>();
    std::vector<Ref<AudioSource>> temporary;
    for (const Ref<AudioSource>& source : sources) {
        // The manager has an AudioSource of its own for music, so the effects are picked out by
        // the name of their objects.
        if (source->object().name == "TempAudio") temporary.push_back(source);
    }
    ASSERT_EQ(temporary.size(), 2U) << "one object for each sound";
    EXPECT_EQ(temporary[0]->object().worldPosition(), Vec2());
    EXPECT_FLOAT_EQ(temporary[1]->volume, 0.5f);
    // The test clips last 2 seconds, so after 2.1 both objects are gone and the Refs to them read
    // false.
    stepSeconds(2.1f);
    EXPECT_FALSE(temporary[0]);
    EXPECT_FALSE(temporary[1]);
}

/// What reaches the sound device: each voice's volume while it sounds.
struct HeardSpeaker : Speaker {
    void start(int voice, const AudioClip& clip, bool, float) override { clips[voice] = clip.path; }
    // A voice enters volumes here and leaves in stop, so the size of the map is the number of
    // voices sounding now. clips is never cleared and keeps the paths of ended voices.
    void adjust(int voice, float volume, bool) override { volumes[voice] = volume; }
    void stop(int voice) override { volumes.erase(voice); }

    std::map<int, std::string> clips;
    std::map<int, float> volumes;
};

class SoundHeard : public Sound {
protected:
    SoundHeard() {
        auto fake = std::make_unique<HeardSpeaker>();
        // The raw pointer is taken before the move. The audio service owns the speaker from then
        // on, and the pointer is good only while it keeps it.
        speaker = fake.get();
        service<Audio>().attach(std::move(fake));
    }
    // The scene holds nothing but an empty object, so any sound heard after the change was carried
    // over from before it.
    void loadOnly(const std::string& name) {
        service<Layouts>().add(name + ".xml", "<scene name='" + name + "'><object name='Floor'/></scene>");
        scenes().loadNow(name);
    }

    HeardSpeaker* speaker;
};

// The start button's fanfare and the boss's sting ring out whatever the game does next; copies of an effect that start
// together, as when one blow hits a row of foes, are heard as one, not several times as loud.
TEST_F(SoundHeard, EffectsRingOutAcrossAChangeOfSceneAndTwinsThatStartTogetherSoundOnce) {
    loadOnly("Title");
    // The clip lasts 5 seconds: it must still sound 1 second into the next scene, and be over
    // after another 4.2, at 5.2 in all.
    manager->music[5] = AudioClip{"Sound/musicGameScene4", 5};
    manager->playStartButtonEffect();
    step();
    ASSERT_EQ(speaker->volumes.size(), 1u);
    loadOnly("Story");
    stepSeconds(1);
    EXPECT_EQ(speaker->volumes.size(), 1u) << "the fanfare still sounds in the next scene";
    stepSeconds(4.2f);
    EXPECT_TRUE(speaker->volumes.empty()) << "and ends with its clip";

    // The loudest copy is put in the middle, so neither keeping the first volume nor keeping the
    // last would give 0.6. Adding them up would give 1.2.
    for (const float volume : {0.3f, 0.6f, 0.3f}) WMSoundManager::PlayInGameEffect(clip("Sound/effect_hit"), volume);
    step();
    ASSERT_EQ(speaker->volumes.size(), 1u) << "three copies started together";
    EXPECT_FLOAT_EQ(speaker->volumes.begin()->second, 0.6f) << "at the loudest copy's volume";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

using SoundAssetsTest = EngineTest;

// The clips that the game asks for by name; a renamed or lost source would otherwise go unnoticed until it is missed.
TEST_F(SoundAssetsTest, EveryNamedClipIsBuiltAndEffectsAreShort) {
    // Starts at 0 and includes kEffectCount, so the plain click, which index 0 falls back to, is
    // checked along with the whole table.
    for (int index = 0; index <= WMSoundManager::kEffectCount; ++index) {
        const std::string name(WMSoundManager::effectName(index));
        const AudioClip clip = AudioClip::load("Sound/" + name);
        // EXPECT and not ASSERT, so that one run names every clip that is absent or has the wrong
        // length.
        EXPECT_TRUE(clip) << name;
        EXPECT_GT(clip.length, 0.05f) << name;
        EXPECT_LT(clip.length, 2.5f) << name;
    }
    // The start button's fanfare and the boss's sting are played once and ring out; the others loop.
    for (const std::string_view tune : WMSoundManager::kMusicNames) {
        // Tunes played once need only be longer than 4 seconds; the looping ones must pass 20.
        const bool once = tune == "musicGameScene4" || tune == "bossMusic";
        EXPECT_GT(AudioClip::load("Sound/" + std::string(tune)).length, once ? 4 : 20) << tune;
    }
}

}  // namespace
}  // namespace tw
