#pragma once

#include <array>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tw {

class AudioSource;
class Button;

/// The one music source and the game's effects. Music is chosen by name and never restarts itself; effects are chosen
/// by a small index that every panel, skill and reward shares, so the table of indices below is fixed.
class WMSoundManager : public Component {
public:
    static constexpr int kEffectCount = 40;
    /// The sound of a popout box, and of a toast.
    static constexpr int kPopWindowSound = 13;
    static constexpr int kMessageSound = 14;

    /// Set when the manager wakes; empty before.
    static Ref<WMSoundManager> Instance();
    /// The clip name of an effect index; the default click for an index outside the table.
    static std::string_view effectName(int index);
    /// The names that `ChangeMusicTo` knows.
    static constexpr std::array<std::string_view, 7> kMusicNames{
        "musicHomeScene",  "musicMapScene",   "musicGameScene1", "musicGameScene2",
        "musicGameScene3", "musicGameScene4", "bossMusic"};

    /// Plays an effect through the manager if there is one; silence otherwise.
    static void Play(int index);

    Ref<AudioSource> audioSource;
    std::array<AudioClip, kMusicNames.size()> music;
    AudioClip effect_btn_UI;
    /// Index 1 to 40 of the table, at 0 to 39.
    std::array<AudioClip, kEffectCount> effects;

    static bool playingInGameEffects;

    void ChangeMusicTo(std::string_view name);
    void ChangeMusicTo(const AudioClip& clip);
    void StopMusic();
    void ResumeMusic();
    void PlayButtonSound(int index);
    void playBossCominEffect();
    /// Decodes the boss's coming sound ahead: a long clip, whose first playing would otherwise hold a frame.
    void prepareBossComing();
    void playStartButtonEffect();
    static void PlayInGameEffect(const AudioClip& clip, float volume);
    static void PlayGameEffect(const AudioClip& clip);

    /// A named music clip; empty for another name.
    const AudioClip* musicClip(std::string_view name) const;

private:
    void onLoaded() override;
    void wake() override;
    void start() override;
};

/// Gives the button on its object the click of one index of the sound table.
class ButtonSound : public Component {
public:
    int soundType = 0;
    Ref<Button> button;
    bool enableHapticTouch = false;

    void HapticFeedback() {}

private:
    void wake() override;
};

/// Reads the button's state at a press and plays nothing: buttons that carry it are silent on purpose.
class ZNButtonWithSound : public Component {};

}  // namespace tw
