/*
 * Keeps the battle's effect templates ready and shows them on request. The pool must be awake
 * before registerBattleEffects() walks the copy table, because that method does nothing without
 * one. From then on a play call reaches the pool, in most cases through spawn(), and the pool
 * moves and restarts one of the template's copies. Without a pool a request shows nothing and
 * reports no error. The two revive effects also play a sound, which does not depend on the pool.
 */
#include "battle/effects/wm_effect_manager.h"

#include "battle/effects/wm_game_object_pool.h"
#include "engine/scene/declare.h"
#include "ui/sound/wm_sound_manager.h"

namespace tw {

// Names the templates and sprite tables in the order of the header. A new effect also needs a row
// in battleEffectCopies(); without one its first request shows nothing, since the pool then only
// registers it, with a single copy.
TW_COMPONENT(WMEffectManager) {
    TW_FIELD(commonEffectNormalAttack);
    TW_FIELD(commonEffectLightning);
    TW_FIELD(commonEffectLocalLightning);
    TW_FIELD(commonEffectCriticalAttack);
    TW_FIELD(commonEffectHeal);
    TW_FIELD(commonEffectLocalHeal);
    TW_FIELD(commonEffectLocalAddMp);
    TW_FIELD(commonEffectSleep);
    TW_FIELD(commonEffectBlind);
    TW_FIELD(commonEffectPoison);
    TW_FIELD(commonEffectBurn);
    TW_FIELD(commonEffectHurt);
    TW_FIELD(commonEffectStorm);
    TW_FIELD(commonEffectBless);
    TW_FIELD(commonEffectLocalBless);
    TW_FIELD(commonEffectPurify);
    TW_FIELD(commonEffectAOEArrow);
    TW_FIELD(commonEffectFireArrow);
    TW_FIELD(commonEffectBlock);
    TW_FIELD(commonEffectLocalBlock);
    TW_FIELD(commonEffectLocalTaunt);
    TW_FIELD(commonEffectShield);
    TW_FIELD(commonEffectLocalShield);
    TW_FIELD(commonEffectHide);
    TW_FIELD(commonEffectLocalHide);
    TW_FIELD(commonEffectRevive);
    TW_FIELD(commonEffectNewRevive);
    TW_FIELD(commonEffectProtect);
    TW_FIELD(commonEffectBossLightning);
    TW_FIELD(commonEffectCast);
    TW_FIELD(commonEffectSneak);
    TW_FIELD(commonEffectSlash);
    TW_FIELD(commonEffectAssassin);
    TW_FIELD(commonEffectHeroHurt);
    TW_FIELD(commonEffectPhyHurt);
    TW_FIELD(commonEffectMgcCast);
    TW_FIELD(commonEffectHpBuff);
    TW_FIELD(commonEffectMpBuff);
    TW_FIELD(commonEffectSleepBuff);
    TW_FIELD(commonEffecPoisonHint);
    TW_FIELD(bossLightEffect);
    TW_FIELD(bossIceEffect);
    TW_FIELD(bossDarkEffect);
    TW_FIELD(bossFireEffect);
    TW_FIELD(bossWaterEffect);
    TW_FIELD(rarityFrameBgSps);
    TW_FIELD(rarityFrameSps);
    TW_FIELD(rarityBigFrameSps);
    TW_FIELD(rarityBattleFrameSps);
    TW_FIELD(bagItemBgSps);
    TW_FIELD(typeBtnBgSps);
    TW_FIELD(forgeTypeBtnBgSps);
    TW_FIELD(heroDetailFrameSps);
    TW_FIELD(storeItemBgSps);
    TW_FIELD(equipFrameSps);
    TW_FIELD(careerIconSps);
    TW_FIELD(careerRareTagSps);
    TW_FIELD(heroStatusSps);
    TW_FIELD(knightManageFrameSps);
}

namespace {

constexpr int kReviveSound = 17;

}  // namespace

// Built once, on first use, and returned by reference, so callers share one table. The rows hold
// pointers to members rather than templates, so registerBattleEffects() reads the paths from its
// own object.
const std::vector<std::pair<Template WMEffectManager::*, int>>& WMEffectManager::battleEffectCopies() {
    // The number limits how many copies of one effect can show together. With 5, a sixth request
    // takes over the oldest copy and moves it, even if it is still playing; with 3 that happens on
    // the fourth.
    static const std::vector<std::pair<Template WMEffectManager::*, int>> copies = {
        {&WMEffectManager::commonEffectMgcCast, 5},
        {&WMEffectManager::commonEffectPhyHurt, 5},
        {&WMEffectManager::commonEffectHeroHurt, 5},
        {&WMEffectManager::commonEffectHpBuff, 5},
        {&WMEffectManager::commonEffectMpBuff, 5},
        {&WMEffectManager::commonEffecPoisonHint, 5},
        {&WMEffectManager::commonEffectSleepBuff, 5},
        {&WMEffectManager::bossLightEffect, 5},
        {&WMEffectManager::bossIceEffect, 5},
        {&WMEffectManager::bossDarkEffect, 5},
        {&WMEffectManager::bossFireEffect, 5},
        {&WMEffectManager::bossWaterEffect, 5},
        {&WMEffectManager::commonEffectNormalAttack, 5},
        {&WMEffectManager::commonEffectLightning, 5},
        {&WMEffectManager::commonEffectCriticalAttack, 5},
        {&WMEffectManager::commonEffectHeal, 5},
        {&WMEffectManager::commonEffectSleep, 5},
        {&WMEffectManager::commonEffectBlind, 5},
        {&WMEffectManager::commonEffectPoison, 5},
        {&WMEffectManager::commonEffectBurn, 5},
        {&WMEffectManager::commonEffectHurt, 5},
        {&WMEffectManager::commonEffectNewRevive, 3},
        {&WMEffectManager::commonEffectStorm, 3},
        {&WMEffectManager::commonEffectBless, 3},
        {&WMEffectManager::commonEffectPurify, 3},
        {&WMEffectManager::commonEffectAOEArrow, 3},
        {&WMEffectManager::commonEffectFireArrow, 3},
        {&WMEffectManager::commonEffectBlock, 3},
        {&WMEffectManager::commonEffectShield, 3},
        {&WMEffectManager::commonEffectHide, 3},
        {&WMEffectManager::commonEffectRevive, 3},
        {&WMEffectManager::commonEffectProtect, 3},
        {&WMEffectManager::commonEffectLocalHeal, 3},
        {&WMEffectManager::commonEffectLocalAddMp, 3},
        {&WMEffectManager::commonEffectLocalBlock, 3},
        {&WMEffectManager::commonEffectLocalShield, 3},
        {&WMEffectManager::commonEffectLocalHide, 3},
        {&WMEffectManager::commonEffectLocalTaunt, 3},
        {&WMEffectManager::commonEffectLocalBless, 3},
        {&WMEffectManager::commonEffectLocalLightning, 3},
        {&WMEffectManager::commonEffectBossLightning, 3},
        {&WMEffectManager::commonEffectCast, 3},
        {&WMEffectManager::commonEffectSneak, 3},
        {&WMEffectManager::commonEffectSlash, 3},
        {&WMEffectManager::commonEffectAssassin, 3}};
    return copies;
}

// Calling it again leaves the counts alone, because the pool skips a template whose path it
// already holds.
void WMEffectManager::registerBattleEffects() const {
    const Ref<WMGameObjectPool> pool = WMGameObjectPool::Instance();
    // Nothing is remembered for a pool that wakes later; the method has to be called again then.
    if (!pool) return;
    for (const auto& [effect, number] : battleEffectCopies()) pool->RegisterPoolingObject(this->*effect, number);
}

// An empty Ref means that there is no pool or that the pool met the template for the first time,
// so a caller that keeps the result has to test it.
Ref<Object> WMEffectManager::spawn(const Template& effect, Vec2 position) {
    const Ref<WMGameObjectPool> pool = WMGameObjectPool::Instance();
    return pool ? pool->Instantiate(effect, position, 0) : Ref<Object>();
}

void WMEffectManager::playCommonEffectRevive(Vec2 position) {
    WMSoundManager::Play(kReviveSound);
    spawn(commonEffectRevive, position);
}

// Draws on its own set of 3 copies, apart from the set behind playCommonEffectRevive().
void WMEffectManager::playCommonTestRevive(Vec2 position) {
    WMSoundManager::Play(kReviveSound);
    spawn(commonEffectNewRevive, position);
}

// The parameter stays unnamed because the copy goes to the world origin whatever the caller
// passes.
void WMEffectManager::playCommonEffectAssassin(Vec2) {
    const Ref<WMGameObjectPool> pool = WMGameObjectPool::Instance();
    if (pool) pool->Instantiate(commonEffectAssassin, Vec2{0, 0}, 0);
}

void WMEffectManager::playCommonEffectBossAOE(Vec2 position, int effectIndex) {
    // The order of this array gives effectIndex its meaning, so reordering it changes which effect
    // callers get.
    const Template* effects[] = {&bossDarkEffect, &bossFireEffect, &bossIceEffect, &bossLightEffect, &bossWaterEffect};
    // With five entries, 0 to 4 pass; -1 and 5 return before the array is read.
    if (effectIndex < 0 || effectIndex >= static_cast<int>(std::size(effects))) return;
    spawn(*effects[effectIndex], position);
}

}  // namespace tw
