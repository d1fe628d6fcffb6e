/*
 * Dresses each listed figure at start and plays its animation, then, if there are effect points,
 * runs an endless sequence that plays the battle effects at them.
 */
#include "battle/models/model_showcase.h"

#include "battle/effects/wm_effect_manager.h"
#include "battle/effects/wm_game_object_pool.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "data/data_manager.h"
#include "engine/scene/declare.h"

namespace tw {

TW_COMPONENT(ModelShowcase) {
    TW_FIELD(figures);
    TW_FIELD(ids);
    TW_FIELD(enemies);
    TW_FIELD(animations);
    TW_FIELD(scale);
    TW_OPTIONAL(effectPoints);
}

void ModelShowcase::start() {
    // The shorter of the two lists sets the end. Past the end of enemies an id counts as a
    // knight's, and past the end of animations the figure is only dressed.
    for (std::size_t i = 0; i < figures.size() && i < ids.size(); ++i) {
        const int id = ids[i];
        const bool enemy = i < enemies.size() && enemies[i] != 0;
        const auto animType = enemy ? BXConstants::CharacterAnimType::Enemy
                                    : static_cast<BXConstants::CharacterAnimType>(DataKnights::getHeroCareerById(id));
        figures[i]->initCharacterModelById(id, animType, scale, true, BXConstants::BattleEnvironment::Forest,
                                           BXConstants::EnemyType::Normal);
        const auto& figure = figures[i]->currentCharacterModel();
        if (!figure || i >= animations.size()) continue;
        const std::string& animation = animations[i];
        figure->changeModelAnim(animation, animation != "die");
    }
    if (!effectPoints.empty() && WMGameObjectPool::Instance()) {
        // Comes before the sequence, which reads the effect templates out of the manager's
        // members.
        WMEffectManager::Instance().registerBattleEffects();
        run(IEShowEffects());
    }
}

Sequence ModelShowcase::IEShowEffects() {
    constexpr float kEffectInterval = 0.35f;
    const auto& effects = WMEffectManager::battleEffectCopies();
    WMEffectManager& manager = WMEffectManager::Instance();
    // Points and effects wrap separately: with 3 points and 4 effects, step 5 plays effect 1 at
    // point 2. The remainder needs at least one point, which start has checked.
    for (std::size_t next = 0;; ++next) {
        const Ref<Object>& point = effectPoints[next % effectPoints.size()];
        const Template& effect = manager.*(effects[next % effects.size()].first);
        WMGameObjectPool::Instance()->Instantiate(effect, point->worldPosition(), 0);
        co_await waitSeconds(kEffectInterval);
    }
}

}  // namespace tw
