/*
 * Builds a fighter's skill buttons, shows or hides the panel that holds them and decides which
 * skill is current. initActionPanel creates the buttons and gathers their controllers in
 * skillGroups, which the choosing methods search. On a turn, showActionPanel refreshes the state
 * first and then fades the panel in for a knight; for an enemy it stays invisible while a skill is
 * picked automatically. Hiding reverses this, with the panel parked off the field once the fade is
 * over. The result of a choice is left in _currentSkill.
 */
#include "battle/bar/action_panel.h"

#include <array>

#include "battle/flow/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "battle/units/skill_controller.h"
#include "data/knights.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "platform/log.h"

namespace tw {

TW_COMPONENT(BXActionPanelController) {
    TW_OPTIONAL(_Battle);
    TW_OPTIONAL(activeSign);
    TW_OPTIONAL(_defalutSkill);
    TW_OPTIONAL(skillPos);
    TW_OPTIONAL(allSkillsPrefab);
    TW_FIELD(showAndHideTime);
    TW_OPERATION(chooseOrderASkillFromSkillGroup);
}

namespace {

// A name's place here is its index in allSkillsPrefab, so both must keep the same order. The
// number of names must equal kSkillTemplates: a missing one would leave a null pointer, which
// skillTemplateIndex can't compare with a string.
constexpr std::array<const char*, BXActionPanelController::kSkillTemplates> kSkillNames = {
    "Taunt",   "Block",       "Slash",    "Fireball",    "Storm",        "EnergyBlast", "Heal",
    "Purify",  "GroupHeal",   "AOEArrow", "Shoot",       "FireArrow",    "Bless",       "Shield",
    "Punish",  "Sneak",       "Hide",     "Poison",      "Drunk",        "Duel",        "Bullshit",
    "Protect", "Cure",        "Sleep",    "HeavenSword", "Immortality",  "Revive",      "Weakness",
    "BackWay", "DarkMonster", "Focus",    "FistOfAnger", "FistOfJustice"};

constexpr int kSixthNamedKnight = 10000006;
constexpr int kSeventhNamedKnight = 10000007;

// The panel sits under the field on the acting knight's turn and is parked out of sight otherwise.
constexpr float kParkedY = -4000;

}  // namespace

// "Heal" gives 6, for example. A name not in the list gives 0, the same as "Taunt", so a new skill
// has to be entered in kSkillNames to be told apart.
int BXActionPanelController::skillTemplateIndex(const std::string& skill) {
    for (std::size_t i = 0; i < kSkillNames.size(); ++i)
        if (skill == kSkillNames[i]) return static_cast<int>(i);
    return 0;
}

void BXActionPanelController::wake() {
    actionPanel = Ref<Object>(&object());
    if (!_Battle) _Battle = object().inParents<BXBattleUnit>();
    // If _battleManager is not set yet, this uses the fixed spot; a later park can use the
    // manager's hide position.
    park();
    if (const Ref<CanvasGroup> g = group()) {
        g->alpha = 0;
        g->interactable = false;
    }
}

Ref<CanvasGroup> BXActionPanelController::group() {
    return object().getOrAdd<CanvasGroup>();
}

void BXActionPanelController::initActionPanel(const std::vector<std::string>& skills, int heroId) {
    for (std::size_t i = 0; i < skills.size(); ++i)
        addSkill(skills[i], i < skillPos.size() ? skillPos[i] : Ref<Object>(), heroId);
    // Gathered after the buttons are made, or the new ones would be missing. The manager is looked
    // for among the parents first and then taken from the unit.
    skillGroups = object().allInChildren<BXBasicSkillController>();
    _battleManager = object().inParents<BXBattleManager>();
    if (!_battleManager && _Battle) _battleManager = _Battle->_battleManager;
}

// Tries the template at the skill's index, then one stored under the skill's own name, and adds
// nothing if neither exists. Without a slot, as for skills beyond skillPos, the button keeps the
// position its template gives it.
void BXActionPanelController::addSkill(const std::string& skill, const Ref<Object>& slot, int heroId) {
    const auto index = static_cast<std::size_t>(skillTemplateIndex(skill));
    // A skill beyond the row's list is found by its own name, so each career's buttons can be added on their own.
    Template button = index < allSkillsPrefab.size() ? allSkillsPrefab[index] : Template{};
    if (!button && templateExists("skills/" + skill)) button.path = "skills/" + skill;
    if (!button) return;
    const Ref<Object> made = button.instantiate(Ref<Object>(&object()));
    made->setScale(1);
    if (slot) made->setLocalPosition(slot->localPosition());
    if (const Ref<BXBasicSkillController> controller = made->get<BXBasicSkillController>()) {
        controller->isRareKnight = DataKnights::isNamedKnight(heroId);
        // The two named knights of the new classes keep the plain pictures; the first five have gilded ones.
        controller->initIcon(heroId == kSixthNamedKnight || heroId == kSeventhNamedKnight);
    }
}

// Moves the panel into place while it is invisible and locked, so that nothing shows before the
// state is refreshed. Only a knight's turn unlocks it, and the default skill's button is then
// tapped so that the turn opens with it.
void BXActionPanelController::showActionPanel() {
    if (!_battleManager && _Battle) _battleManager = _Battle->_battleManager;
    if (_battleManager && _battleManager->actionPanelPos)
        object().setCanvasPosition(_battleManager->actionPanelPos->canvasPosition());
    const Ref<CanvasGroup> g = group();
    g->alpha = 0;
    g->interactable = false;
    refreshSKillsState();
    if (_battleManager && _battleManager->currentActionUnitTag == BXBattleManager::HERO_TAG) {
        tween::fade(g, 1, showAndHideTime);
        g->interactable = true;
        if (_defalutSkill) _defalutSkill->BtnTapped();
    }
}

// Starts the passive skills before settling the current one. On an enemy's turn the automatic
// choice also replaces _defalutSkill; otherwise the default becomes the current skill.
void BXActionPanelController::refreshSKillsState() {
    for (const Ref<BXBasicSkillController>& skill : skillGroups)
        if (skill && skill->isPassive) skill->StartPassiveSkill();
    if (activeSign) activeSign->setActive(false);
    if (_battleManager && _battleManager->currentActionUnitTag == BXBattleManager::ENERMY_TAG) {
        if (!skillGroups.empty()) {
            chooseASkillFromSkillGroup();
            _defalutSkill = _currentSkill;
        }
    } else {
        _currentSkill = _defalutSkill;
    }
    if (_battleManager) _battleManager->showKnightSkillTarget(false);
    // Sent last, so the buttons refresh after _currentSkill is settled. The message goes by name,
    // so a renamed handler needs this string changed too.
    object().sendDown("refreshBtnState");
}

void BXActionPanelController::hideActionPanel() {
    if (_battleManager) _battleManager->hideSkillDetail();
    if (!actionPanel) return;
    const Ref<CanvasGroup> g = group();
    // Outside auto battle the fade starts from full view, even if the fade-in had not finished. In
    // auto battle it starts from whatever alpha the panel has.
    if (!BXBattleManager::isAutoBattle()) g->alpha = 1;
    g->interactable = false;
    tween::fade(g, 0, showAndHideTime);
    run(IEPark());
}

// Waits as long as the fade lasts; parking at once would take the panel out of sight before it
// could fade.
Sequence BXActionPanelController::IEPark() {
    co_await waitSeconds(showAndHideTime);
    park();
}

void BXActionPanelController::park() {
    if (_battleManager && _battleManager->actionPanelHidePos) {
        object().setCanvasPosition(_battleManager->actionPanelHidePos->canvasPosition());
    } else {
        object().setCanvasPosition({0, kParkedY});
    }
}

// Hides at once, with no fade and no delayed parking.
void BXActionPanelController::hideEnemyActionPanel() {
    const Ref<CanvasGroup> g = group();
    g->alpha = 0;
    g->interactable = false;
    park();
}

void BXActionPanelController::DeactiveAllBtn() {
    object().sendDown("DeactiveBtn");
}

// List order is priority: the first usable skill after index 0 wins. Index 0 is the fallback and
// is taken without any test. With three skills, if 1 is unavailable and 2 qualifies, the choice is
// 2; if neither qualifies, it is 0.
void BXActionPanelController::chooseASkillFromSkillGroup() {
    if (skillGroups.empty()) return;
    _currentSkill = skillGroups[0];
    for (std::size_t i = 1; i < skillGroups.size(); ++i) {
        const Ref<BXBasicSkillController>& skill = skillGroups[i];
        if (skill && skill->isSkillAvailable() && !skill->isPassive && skill->isSkillMeetConditionToAutoRelease()) {
            _currentSkill = skill;
            return;
        }
    }
}

// Valid indexes run from 0 to one less than the group's size. A bad index, an empty entry, an
// unavailable skill or a passive one is logged and gives an empty result. The auto-release
// condition is not asked here, unlike in chooseASkillFromSkillGroup.
Ref<BXBasicSkillController> BXActionPanelController::FindOrderASkillFromSkillGroup(int skillIndex) {
    if (skillIndex < 0 || skillIndex >= static_cast<int>(skillGroups.size()) || !skillGroups[skillIndex]) {
        logError("Input  skill index out of range or Order skill is null");
        return {};
    }
    const Ref<BXBasicSkillController>& skill = skillGroups[skillIndex];
    if (!skill->isSkillAvailable()) {
        logError("current skill is not aviailable! skillName{}", skill->object().name);
        return {};
    }
    if (skill->isPassive) {
        logError("current skill is Passive! skillName{}", skill->object().name);
        return {};
    }
    logInfo("order skill {}", skill->object().name);
    return skill;
}

// A refused order leaves the earlier choice in _currentSkill.
void BXActionPanelController::chooseOrderASkillFromSkillGroup(int skillIndex) {
    if (const Ref<BXBasicSkillController> skill = FindOrderASkillFromSkillGroup(skillIndex)) _currentSkill = skill;
}

}  // namespace tw
