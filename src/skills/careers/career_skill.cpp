#include "skills/careers/career_skill.h"

#include <string>

#include "battle/bar/action_panel.h"
#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "engine/widgets/text.h"
#include "skills/careers/skill_steps.h"

namespace tw {

TW_COMPONENT(EHCareerSkill, BXBasicSkillController) {}

void EHCareerSkill::start() {
    BXBasicSkillController::start();
    if (const Ref<Object> cost = object().find("MpBadge/MpCost"))
        if (const Ref<Text> text = cost->get<Text>()) text->setText(std::to_string(ConsumeMpPerTime));
}

bool EHCareerSkill::beginUse(Ref<BXBattleUnit> performer, Ref<BXBattleUnit> target, bool paid) {
    if (isProcessing) return false;
    BXBasicSkillController::StartSkill(performer, target);
    isUsed = true;
    isProcessing = true;
    if (paid && performer) skill_steps::payMp(*this, *performer);
    return true;
}

BXBattleManager* EHCareerSkill::panelManager() const {
    return _apController && _apController->_battleManager ? _apController->_battleManager.get() : nullptr;
}

}  // namespace tw
