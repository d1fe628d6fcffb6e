// `battle` prints where a fight stands (the level, the turns, every unit's HP, the boxes that a wave's end opens) and
// keeps it, so that the conditions `battle held` and `battle moved` can tell whether anything of it changed since;
// `battle striking`, `battle casting` and `battle dying` hold while a basic attack, another skill or a fallen unit's
// wait before its fall is under way.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "battle/damage/hp_controller.h"
#include "battle/divine/ability_layer.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/units/attack.h"
#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "drive/driver.h"
#include "engine/scene/scenes.h"
#include "progression/dimension/bx_random_event.h"
#include "progression/results/game_revive.h"
#include "progression/rewards/bonus_chests.h"

namespace tw {
namespace {

Ref<BXBattleManager> battleManager() {
    return scenes().findFirst<BXBattleManager>();
}

template <typename Panel>
Ref<Object> panelOf() {
    const Ref<Panel> found = scenes().findFirst<Panel>(Search::All);
    return found ? Ref<Object>(found->object()) : Ref<Object>();
}

/// The boxes that the end of a wave or of the run opens over the field, by name, where they show.
std::string boxesShown() {
    std::vector<Ref<Object>> boxes = {panelOf<EHGameRevive>(), panelOf<BXBonus>(), panelOf<EhTowerAbilityLayer>(),
                                      panelOf<BXRandomEvent>()};
    if (const Ref<BXGameController> controller = BXGameController::Instance())
        boxes.insert(boxes.end(), {controller->gameSuccessLayer, controller->gameFailLayer});
    std::string shown;
    for (const Ref<Object>& box : boxes)
        if (box && box->activeInHierarchy()) shown += " " + box->name;
    return shown.empty() ? " none" : shown;
}

std::string standing() {
    const Ref<BXBattleManager> manager = battleManager();
    if (!manager) throw DriveError("no battle is being fought");
    const BXGameManager& game = BXGameManager::Instance();
    std::string text = fmt::format("level {} turns {}/{} finished {} boxes{}\n", game.currentLevel,
                                   manager->turnsStarted, manager->turnsHandedBack, game.isGameFinished, boxesShown());
    for (const Ref<BXBattleUnit>& unit : manager->allUnits) {
        if (!unit) continue;
        const Ref<BXHpController> hp = unit->_hpController;
        text += fmt::format("{} {} hp {}{}\n", unit->object().name, unit->getUnitName(),
                            hp ? hp->CurrentHp.ToString() : "-", unit->isDead ? " fallen" : "");
    }
    return text;
}

std::string kept;

const bool battleAdded = Driver::addCommand("battle", [](Driver& driver, ScriptLine& line) {
    line.end();
    kept = standing();
    driver.print(kept);
});

/// What the acting unit's skill is, while one is under way.
enum class Doing { Nothing, Striking, Casting };

Doing doing() {
    const Ref<BXBattleManager> manager = battleManager();
    if (!manager || !manager->currentSkill || !manager->currentSkill->isProcessing) return Doing::Nothing;
    return manager->currentSkill->object().get<BXAttack>() ? Doing::Striking : Doing::Casting;
}

/// A unit has fallen and waits for its blow to land before it falls: its HP bars are not yet put away.
bool dying() {
    const Ref<BXBattleManager> manager = battleManager();
    if (!manager) return false;
    for (const Ref<BXBattleUnit>& unit : manager->allUnits)
        if (unit && unit->isDead && unit->_hpController && unit->_hpController->object().activeSelf()) return true;
    return false;
}

const bool understood = Driver::addCondition([](ScriptLine& line) -> Driver::Condition {
    if (!line.accept("battle")) return {};
    const std::string what = line.word("held, moved, striking, casting or dying");
    line.end();
    if (what == "held" || what == "moved") {
        const bool held = what == "held";
        return [held]() -> std::string {
            if (kept.empty()) throw DriveError("no `battle` line has kept the fight to compare with");
            const std::string now = standing();
            if ((now == kept) == held) return {};
            return held ? fmt::format("the fight moved from\n{}to\n{}", kept, now) : "the fight stands as it was";
        };
    }
    if (what == "striking") return [] { return doing() == Doing::Striking ? "" : "no basic attack is under way"; };
    if (what == "casting") return [] { return doing() == Doing::Casting ? "" : "no skill is under way"; };
    if (what == "dying") return [] { return dying() ? "" : "no fallen unit waits to fall"; };
    throw DriveError(fmt::format("\"{}\" is not held, moved, striking, casting or dying", what));
});

}  // namespace
}  // namespace tw
