/*
 * Loads the music and effect clips by name, drives the one music source, and turns effect indices
 * into one-shot sounds. Waking puts the manager in a service slot, where the static entry points
 * look it up. Music changes go through the manager's own audio source, while each effect gets a
 * source of its own, so pausing the music leaves running effects alone. Button clicks take the
 * same path as any other indexed effect.
 */
#include "ui/sound/wm_sound_manager.h"

#include "core/game_manager.h"
#include "core/helpers/general.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {
namespace {

// Position is meaning here: effect index n is entry n - 1, so index 13, the popout box, is
// "effect_btn_popWindow". Inserting or reordering entries changes the sounds of every caller. The
// spellings are part of the load path and must match the sound files. An entry too few still
// compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, WMSoundManager::kEffectCount> kEffectNames{
    "effect_btn_Close",
    "effect_btn_TargetOrAchieveReward",
    "effect_btn_fail",
    "effect_btn_upload",
    "effect_btn_download",
    "effect_btn_upgrade",
    "effect_btn_gameResult",
    "effect_btn_success",
    "effect_btn_reborn",
    "effect_btn_coinShort",
    "effect_btn_coinLong",
    "effect_btn_forge",
    "effect_btn_popWindow",
    "effect_btn_msg",
    "effect_btn_recoverMp",
    "effect_btn_recoverHp",
    "effect_btn_revive",
    "effect_btn_slash",
    "effect_btn_magic",
    "effect_btn_poison",
    "effect_btn_boom",
    "effect_battle_archerAttack",
    "effect_battle_enemyAttack",
    "effect_battle_bossFire",
    "effect_battle_bosslighting",
    "effect_battl_addBuff",
    "effect_battle_singleMagicSkill",
    "effect_battle_multipleMagicSkill",
    "effect_battle_cleanSkill",
    "effect_battle_archerBuleAOESkill",
    "effect_battle_archerFireAOESkill",
    "effect_battle_deathSkill",
    "effect_battle_bossIce",
    "effect_battle_bossWater",
    "effect_battle_bossDark",
    "effect_battle_bossTornado",
    "effect_battle_Sleep",
    "effect_battle_MagicAttack",
    "effect_battle_deathAttack_skill",
    "effect_battle_deathDodge_skill",
};
constexpr std::string_view kDefaultClick = "effect_btn_UI";
// These two count from 0 in kMusicNames, unlike the effect indices: 5 is "musicGameScene4" and 6
// is "bossMusic".
constexpr int kStartButtonMusic = 5;
constexpr int kBossMusic = 6;

struct Slot {
    Ref<WMSoundManager> instance;
};

AudioClip clipNamed(std::string_view name) {
    return AudioClip::load(fmt::format("Sound/{}", name));
}

/// One-shot effects sound where the manager stands, which is the origin once it has started. Their objects are kept
/// with the manager, which outlives every scene: a fanfare played as a scene ends rings out in the next.
void playAtManager(const AudioClip& clip, float volume) {
    const Ref<WMSoundManager> manager = WMSoundManager::Instance();
    const Ref<AudioSource> source =
        ZNHelper::PlayClipAtPoint(clip, manager ? manager->object().worldPosition() : Vec2(), volume);
    // Keeping the world placement stops the sound from shifting when it changes parent. Without a
    // manager the sound plays at the origin and gets no parent.
    if (manager) source->object().setParent(manager->object(), Object::Keep::WorldPlacement);
}

}  // namespace

// The clips are found by their names, so that the sound table is written once, here.
TW_COMPONENT(WMSoundManager) {
    TW_FIELD(audioSource);
    TW_OPERATION(StopMusic);
    TW_OPERATION(ResumeMusic);
    TW_OPERATION(PlayButtonSound);
}

TW_COMPONENT(ButtonSound) {
    TW_FIELD(soundType);
    TW_OPTIONAL(button);
    TW_FIELD(enableHapticTouch);
}

TW_COMPONENT(ZNButtonWithSound) {}

// Consulted by PlayInGameEffect alone; button clicks and the other effects sound whatever its
// value.
bool WMSoundManager::playingInGameEffects = true;

Ref<WMSoundManager> WMSoundManager::Instance() {
    return service<Slot>().instance;
}

// Indices 1 and 40 are the first and last entries; 0 and 41 both give the default click.
// PlayButtonSound applies the same range to the loaded clips, so the two must change together.
std::string_view WMSoundManager::effectName(int index) {
    return index >= 1 && index <= kEffectCount ? kEffectNames[index - 1] : kDefaultClick;
}

void WMSoundManager::Play(int index) {
    if (const Ref<WMSoundManager> manager = Instance()) manager->PlayButtonSound(index);
}

void WMSoundManager::onLoaded() {
    for (std::size_t index = 0; index < music.size(); ++index) music[index] = clipNamed(kMusicNames[index]);
    effect_btn_UI = clipNamed(kDefaultClick);
    for (std::size_t index = 0; index < effects.size(); ++index) effects[index] = clipNamed(kEffectNames[index]);
}

// The manager that woke last holds the slot.
void WMSoundManager::wake() {
    service<Slot>().instance = this;
}

void WMSoundManager::start() {
    // Every effect plays at the origin.
    object().setLocalPosition({});
}

// The pointer leads into this manager's own array, so it must not be kept longer than the manager.
const AudioClip* WMSoundManager::musicClip(std::string_view name) const {
    for (std::size_t index = 0; index < music.size(); ++index) {
        if (kMusicNames[index] == name) return &music[index];
    }
    return nullptr;
}

// An unknown name leaves the current music playing.
void WMSoundManager::ChangeMusicTo(std::string_view name) {
    const AudioClip* clip = musicClip(name);
    if (!clip) {
        logInfo("do nothing...");
        return;
    }
    ChangeMusicTo(*clip);
}

void WMSoundManager::ChangeMusicTo(const AudioClip& clip) {
    // Asking for the clip already set changes nothing, so scenes sharing a tune don't restart it.
    // That also holds while it is paused: only ResumeMusic starts it again.
    if (!audioSource || audioSource->clip == clip) return;
    audioSource->clip = clip;
    audioSource->stop();
    audioSource->play();
}

// Pauses and keeps the clip, which is what lets ResumeMusic continue.
void WMSoundManager::StopMusic() {
    if (audioSource && audioSource->clip) audioSource->pause();
}

void WMSoundManager::ResumeMusic() {
    if (audioSource && audioSource->clip) audioSource->play();
}

void WMSoundManager::PlayButtonSound(int index) {
    const bool known = index >= 1 && index <= kEffectCount;
    PlayGameEffect(known ? effects[index - 1] : effect_btn_UI);
}

// The clip comes from the music table but plays as a one-shot over the current music, without
// replacing it.
void WMSoundManager::playBossCominEffect() {
    PlayGameEffect(music[kBossMusic]);
}

void WMSoundManager::prepareBossComing() {
    service<Audio>().prepare(music[kBossMusic]);
}

void WMSoundManager::playStartButtonEffect() {
    PlayGameEffect(music[kStartButtonMusic]);
}

void WMSoundManager::PlayInGameEffect(const AudioClip& clip, float volume) {
    if (playingInGameEffects && clip) playAtManager(clip, volume);
}

void WMSoundManager::PlayGameEffect(const AudioClip& clip) {
    if (clip) playAtManager(clip, 1);
}

// A button set beforehand wins over the one on this object; with neither, nothing is hooked up.
void ButtonSound::wake() {
    if (!button) button = object().get<Button>();
    if (!button) return;
    button->onTap.add(*this, [this] {
        // The manager is looked up at each tap, so the button may wake before the game manager
        // exists.
        const Ref<BXGameManager> game = BXGameManager::Existing();
        if (game && game->audioManager) game->audioManager->PlayButtonSound(soundType);
    });
}

}  // namespace tw
