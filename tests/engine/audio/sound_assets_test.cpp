/*
 * Loads sound clips by name and checks that their lengths suit their use: effects must be brief,
 * and tunes must run for some time. The names are held in two tables, and a clip is looked up
 * under Sound/ with its name appended as it stands.
 */
#include <string>

#include "engine/audio/audio_clip.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using SoundAssetsTest = EngineTest;

// The clips that the game asks for by name; a renamed or lost source would otherwise go unnoticed until it is missed.
TEST_F(SoundAssetsTest, EveryNamedClipIsBuiltAndEffectsAreShort) {
    // These names are used letter for letter, spelling and capitals included, so an entry has to
    // equal the string that the game passes. A clip that the game starts to use is covered only
    // once it is added here.
    const char* effects[] = {
        "effect_btn_UI",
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
    for (const char* name : effects) {
        const AudioClip clip = AudioClip::load(std::string("Sound/") + name);
        // EXPECT rather than ASSERT lets the loop go on after a failure, so one run reports all
        // the clips that are wrong, by name.
        EXPECT_TRUE(clip) << name;
        // The limits are in seconds and exclusive. The lower one catches a clip that loads but
        // holds next to no sound, and the upper one catches a long recording under an effect's
        // name.
        EXPECT_GT(clip.length, 0.05f) << name;
        EXPECT_LT(clip.length, 2.5f) << name;
    }
    // The number beside a tune is a length in seconds that it must exceed, so a tune of exactly 20
    // s would fail against 20.
    const std::pair<const char*, float> tunes[] = {
        {"musicHomeScene", 20},  {"musicMapScene", 20},  {"musicGameScene1", 20}, {"musicGameScene2", 20},
        {"musicGameScene3", 20}, {"musicGameScene4", 4}, {"bossMusic", 4},
    };
    for (const auto& [name, shortest] : tunes) {
        EXPECT_GT(AudioClip::load(std::string("Sound/") + name).length, shortest) << name;
    }
}

}  // namespace
}  // namespace tw
