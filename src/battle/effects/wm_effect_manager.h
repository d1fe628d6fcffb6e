/*
 * Pairs the battle's effects with the number of pooled copies each gets and offers play methods
 * that callers use by name. A play method picks a template and hands it with a world point to the
 * pool, which supplies the copy. Several templates have no play method here but are registered
 * like the rest. Panels read their shared sprite tables from the same persistent instance.
 */
#pragma once

#include <utility>
#include <vector>

#include "core/persistent_singleton.h"
#include "engine/layout/template.h"
#include "engine/math/geometry.h"
#include "engine/render/sprite.h"

namespace tw {

/// The one place that knows the battle's effects: a template for each and a spawner that takes a copy from the
/// object pool and puts it at a point, as a rule the target unit's `EffectPlayPos`. Callers never touch the pool.
class WMEffectManager : public PersistentSingleton<WMEffectManager> {
public:
    // The path does two jobs: it names what to instantiate, and the pool uses it as the key of the
    // entry. Two templates with the same path would share one set of copies, and the count
    // registered first would hold for both.
    Template commonEffectNormalAttack{"battle/effects/commonEffectNormalAttack"};
    Template commonEffectLightning{"battle/effects/commonEffectLightning"};
    // A Local effect has a path of its own and so its own copies; playing this one does not use up
    // those of commonEffectLightning.
    Template commonEffectLocalLightning{"battle/effects/commonEffectLocalLightning"};
    Template commonEffectCriticalAttack{"battle/effects/commonEffectCriticalAttack"};
    Template commonEffectHeal{"battle/effects/commonEffectHeal"};
    Template commonEffectLocalHeal{"battle/effects/commonEffectLocalHeal"};
    Template commonEffectLocalAddMp{"battle/effects/commonEffectLocalAddMp"};
    Template commonEffectSleep{"battle/effects/commonEffectSleep"};
    Template commonEffectBlind{"battle/effects/commonEffectBlind"};
    Template commonEffectPoison{"battle/effects/commonEffectPoison"};
    Template commonEffectBurn{"battle/effects/commonEffectBurn"};
    // Shown by playCommonEffectMgcHurt(). Physical and hero hurts have separate templates further
    // down.
    Template commonEffectHurt{"battle/effects/commonEffectHurt"};
    Template commonEffectStorm{"battle/effects/commonEffectStorm"};
    Template commonEffectBless{"battle/effects/commonEffectBless"};
    Template commonEffectLocalBless{"battle/effects/commonEffectLocalBless"};
    Template commonEffectPurify{"battle/effects/commonEffectPurify"};
    Template commonEffectAOEArrow{"battle/effects/commonEffectAOEArrow"};
    Template commonEffectFireArrow{"battle/effects/commonEffectFireArrow"};
    Template commonEffectBlock{"battle/effects/commonEffectBlock"};
    Template commonEffectLocalBlock{"battle/effects/commonEffectLocalBlock"};
    Template commonEffectLocalTaunt{"battle/effects/commonEffectLocalTaunt"};
    Template commonEffectShield{"battle/effects/commonEffectShield"};
    Template commonEffectLocalShield{"battle/effects/commonEffectLocalShield"};
    Template commonEffectHide{"battle/effects/commonEffectHide"};
    Template commonEffectLocalHide{"battle/effects/commonEffectLocalHide"};
    // Reviving the whole team shows this once, at the team's centre, not once for each knight.
    Template commonEffectRevive{"battle/effects/commonEffectRevive"};
    // Shown by playCommonTestRevive(), with the same sound as the other revive effect.
    Template commonEffectNewRevive{"battle/effects/commonEffectNewRevive"};
    Template commonEffectProtect{"battle/effects/commonEffectProtect"};
    Template commonEffectBossLightning{"battle/effects/commonEffectBossLightning"};
    // Shown by playCommonEffectPhyCast(); the method's name differs from the template's. The magic
    // cast uses commonEffectMgcCast.
    Template commonEffectCast{"battle/effects/commonEffectCast"};
    Template commonEffectSneak{"battle/effects/commonEffectSneak"};
    Template commonEffectSlash{"battle/effects/commonEffectSlash"};
    // Placed at the world origin by its play method, so its content has to be laid out around that
    // point.
    Template commonEffectAssassin{"battle/effects/commonEffectAssassin"};
    Template commonEffectHeroHurt{"battle/effects/commonEffectHeroHurt"};
    Template commonEffectPhyHurt{"battle/effects/commonEffectPhyHurt"};
    Template commonEffectMgcCast{"battle/effects/commonEffectMgcCast"};
    Template commonEffectHpBuff{"battle/effects/commonEffectHpBuff"};
    Template commonEffectMpBuff{"battle/effects/commonEffectMpBuff"};
    Template commonEffectSleepBuff{"battle/effects/commonEffectSleepBuff"};
    // The same spelling stands in the path, in the field list and in the copy table, while the
    // method is playCommonEffectPoisonHint(). A rename has to cover all of them together.
    Template commonEffecPoisonHint{"battle/effects/commonEffecPoisonHint"};
    // playCommonEffectBossAOE() picks among these five by index, and its order is not the order
    // here: index 0 is bossDarkEffect, not bossLightEffect.
    Template bossLightEffect{"battle/effects/bossLightEffect"};
    Template bossIceEffect{"battle/effects/bossIceEffect"};
    Template bossDarkEffect{"battle/effects/bossDarkEffect"};
    Template bossFireEffect{"battle/effects/bossFireEffect"};
    Template bossWaterEffect{"battle/effects/bossWaterEffect"};

    // Sprite tables that panels share.
    std::vector<Sprite> rarityFrameBgSps, rarityFrameSps, rarityBigFrameSps, rarityBattleFrameSps, bagItemBgSps,
        typeBtnBgSps, forgeTypeBtnBgSps, heroDetailFrameSps, storeItemBgSps, equipFrameSps, careerIconSps,
        careerRareTagSps, heroStatusSps, knightManageFrameSps;

    /// Every effect with the number of copies the battle keeps of it, in the order the battle registers them.
    static const std::vector<std::pair<Template WMEffectManager::*, int>>& battleEffectCopies();
    /// Registers every battle effect with the pool.
    void registerBattleEffects() const;

    // These one-line methods drop the Ref that spawn() returns, so their callers cannot follow or
    // stop the copy afterwards. The copy stays listed in the pool and is moved again when its turn
    // comes round.
    void playCommonEffectProtect(Vec2 position) { spawn(commonEffectProtect, position); }
    void playCommonEffectLightning(Vec2 position) { spawn(commonEffectLightning, position); }
    void playCommonEffectMgcCast(Vec2 position) { spawn(commonEffectMgcCast, position); }
    void playCommonEffectPhyCast(Vec2 position) { spawn(commonEffectCast, position); }
    void playCommonEffectSneak(Vec2 position) { spawn(commonEffectSneak, position); }
    void playCommonEffectSlash(Vec2 position) { spawn(commonEffectSlash, position); }
    void playCommonEffectBossLightning(Vec2 position) { spawn(commonEffectBossLightning, position); }
    void playCommonEffectLocalLightning(Vec2 position) { spawn(commonEffectLocalLightning, position); }
    void playCommonEffectLocalHide(Vec2 position) { spawn(commonEffectLocalHide, position); }
    void playCommonEffectLocalShield(Vec2 position) { spawn(commonEffectLocalShield, position); }
    void playCommonEffectBlock(Vec2 position) { spawn(commonEffectBlock, position); }
    void playCommonEffectLocalBlock(Vec2 position) { spawn(commonEffectLocalBlock, position); }
    void playCommonEffectLocalTaunt(Vec2 position) { spawn(commonEffectLocalTaunt, position); }
    void playCommonEffectFireArrow(Vec2 position) { spawn(commonEffectFireArrow, position); }
    void playCommonEffectAOEArrow(Vec2 position) { spawn(commonEffectAOEArrow, position); }
    void playCommonEffectPurify(Vec2 position) { spawn(commonEffectPurify, position); }
    void playCommonEffectBless(Vec2 position) { spawn(commonEffectBless, position); }
    void playCommonEffectLocalBless(Vec2 position) { spawn(commonEffectLocalBless, position); }
    void playCommonEffectHeal(Vec2 position) { spawn(commonEffectHeal, position); }
    void playCommonEffectLocalHeal(Vec2 position) { spawn(commonEffectLocalHeal, position); }
    void playCommonEffectLocalAddMp(Vec2 position) { spawn(commonEffectLocalAddMp, position); }
    void playCommonEffectPoison(Vec2 position) { spawn(commonEffectPoison, position); }
    void playCommonEffectPoisonHint(Vec2 position) { spawn(commonEffecPoisonHint, position); }
    void playCommonEffectPhyHurt(Vec2 position) { spawn(commonEffectPhyHurt, position); }
    void playCommonEffectMgcHurt(Vec2 position) { spawn(commonEffectHurt, position); }
    void playCommonEffectHeroHurt(Vec2 position) { spawn(commonEffectHeroHurt, position); }
    /// Plays the revive sound, even when no copy can be shown yet.
    void playCommonEffectRevive(Vec2 position);
    // Plays its sound before asking for a copy, so the sound is heard even when spawn() returns
    // nothing.
    void playCommonTestRevive(Vec2 position);
    /// Ignores the position: the effect covers the screen from (0, 0, 1) with its own turn.
    void playCommonEffectAssassin(Vec2 position);
    /// The copy, which a caller may keep.
    Ref<Object> playCommonEffectSleep(Vec2 position) { return spawn(commonEffectSleep, position); }
    // Returning the copy does not reserve it. With the 5 copies registered for this effect, the
    // fifth request after this one gets the same copy again and moves it, so a caller that holds
    // the Ref for long may find its effect elsewhere.
    Ref<Object> playCommonEffectSleepBuff(Vec2 position) { return spawn(commonEffectSleepBuff, position); }
    // The flag picks between two templates with separate copies, so the two kinds of buff do not
    // compete for one set.
    void playCommonEffectHpMpBuff(Vec2 position, bool isHP) {
        spawn(isHP ? commonEffectHpBuff : commonEffectMpBuff, position);
    }
    /// 0 dark, 1 fire, 2 ice, 3 light, 4 water; any other index shows nothing.
    void playCommonEffectBossAOE(Vec2 position, int effectIndex);

private:
    friend struct Declared<WMEffectManager>;

    // Needs no instance, since the pool is found through WMGameObjectPool::Instance() and the
    // template comes in as an argument. The copy's rotation is set to 0, which undoes a turn left
    // from an earlier use.
    static Ref<Object> spawn(const Template& effect, Vec2 position);
};

}  // namespace tw
