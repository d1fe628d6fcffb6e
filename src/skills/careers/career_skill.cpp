/*
 * Holds the steps that career skills share: the button's badge, the guarded start, the conditions
 * auto battle asks for, and the strike that travels along the wave. A skill calls beginUse first
 * and runs its sequence only on true, since by then the marks are set and the MP is paid.
 * IEFieldStrike is such a sequence, with afterFieldHit as the hook for a subclass.
 */
#include "skills/careers/career_skill.h"

#include <string>

#include "battle/bar/action_panel.h"
#include "battle/damage/hp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "skills/careers/skill_steps.h"

namespace tw {

TW_COMPONENT(EHCareerSkill, BXBasicSkillController) {}

void EHCareerSkill::start() {
    BXBasicSkillController::start();
    // A passive is never paid for, so it shows no cost.
    if (const Ref<Object> badge = object().find("MpBadge"); badge && isPassive) badge->setActive(false);
    // The cost is written for a passive too, though its badge is hidden; a button without these
    // children is left alone.
    if (const Ref<Object> cost = object().find("MpBadge/MpCost"))
        if (const Ref<Text> text = cost->get<Text>()) text->setText(std::to_string(ConsumeMpPerTime));
}

bool EHCareerSkill::beginUse(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, bool paid) {
    // Must stay ahead of everything else: a refused start then neither reaches the base class nor
    // pays MP a second time.
    if (isProcessing) return false;
    BXBasicSkillController::StartSkill(performer, target);
    isUsed = true;
    isProcessing = true;
    if (paid && performer) skill_steps::payMp(*this, *performer);
    return true;
}

BXBattleManager* EHCareerSkill::panelManager() const {
    // Null when there is no panel or the panel has no manager, so callers test the result before
    // using it. The pointer is borrowed, not owned.
    return _apController && _apController->_battleManager ? _apController->_battleManager.get() : nullptr;
}

bool EHCareerSkill::crowdRemains() const {
    const BXBattleManager* manager = panelManager();
    return manager && manager->remainingEnermyUnits.size() > 2;
}

namespace {
constexpr float kFieldRiseTime = 1.1f;
constexpr float kFieldHitInterval = 0.1f;
}  // namespace

Sequence EHCareerSkill::IEFieldStrike(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, Number damage,
                                      bool vampire) {
    if (performer) {
        performer->changeModelAnim("attack");
        WMEffectManager::Instance().playCommonEffectAssassin(performer->object().worldPosition());
    }
    co_await waitSeconds(kFieldRiseTime);
    if (performer) skill_steps::rest(*performer);
    const Ref<BXBattleManager> manager = performer ? performer->_battleManager : Ref<BXBattleManager>();
    // A copy: a death inside the loop rebuilds the living list, and the wave is walked as it stood.
    const std::vector<Ref<BXBattleUnit>> wave = manager ? manager->allEnermyUnits : std::vector<Ref<BXBattleUnit>>{};
    // Sums what getDamaged returns, not the damage asked for, and the vampire share is taken from
    // this sum.
    Number total;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        if (wave[i] && wave[i]->_hpController)
            total += wave[i]->_hpController->getDamaged(damage, false, i == 0 ? performer : Ref<BXBattleUnit>(), true);
        // The hook and the pause run for each entry of the wave, even one that could not be hit,
        // so five entries take half a second.
        if (performer) afterFieldHit(*performer, target);
        co_await waitSeconds(kFieldHitInterval);
    }
    co_await waitSeconds(skillLastTime);
    if (vampire && performer && manager) skill_steps::waveVampire(*performer, *manager, total);
    auto end = IEWaitForEnd(performer);
    co_await end;
}

}  // namespace tw
