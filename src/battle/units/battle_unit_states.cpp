// The timed states of a battle unit: their marks, the turn-start count-down and the per-turn regeneration.

#include <string>

#include "battle/bar/action_bar.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/effects/wm_effect_manager.h"
#include "battle/flow/battle_manager.h"
#include "battle/stats/stats.h"
#include "battle/units/battle_unit.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {

namespace {

// The status font draws these characters as state marks.
constexpr std::string_view kGlyphSleep = "④";
// Each glyph takes three bytes in UTF-8, so marks are searched for and erased as whole strings,
// never as single chars. They must stay distinct, because a glyph's presence in `_statusGlyphs` is
// the record that its mark is shown.
constexpr std::string_view kGlyphPoison = "⑤";
constexpr std::string_view kGlyphDefense = "③";
constexpr std::string_view kGlyphBlind = "ぁ";
constexpr std::string_view kGlyphRage = "⑥";
constexpr std::string_view kGlyphHpAdd = "⑧";
constexpr std::string_view kGlyphHide = "⑦";
constexpr std::string_view kGlyphMpAdd = "⑨";
constexpr std::string_view kGlyphBloodShield = "⑪";

// An icon's name serves twice: as the sprite's file name and as the name of the slot that shows
// it, by which the slot is found again.
constexpr std::string_view kIconSleep = "buff_09";
constexpr std::string_view kIconPoison = "buff_02";
constexpr std::string_view kIconDefense = "buff_01";
constexpr std::string_view kIconBlind = "buff_03";
constexpr std::string_view kIconRage = "buff_04";
constexpr std::string_view kIconHpAdd = "buff_05";
constexpr std::string_view kIconHide = "buff_08";
constexpr std::string_view kIconMpAdd = "buff_06";
constexpr std::string_view kIconBloodShield = "buff_07";
// Given to a freed slot as its name only; no sprite is loaded for it here.
constexpr std::string_view kNoIcon = "buff_non";

void activate(const Ref<Object>& effect, bool shown) {
    if (effect) effect->setActive(shown);
}

}  // namespace

// The glyph string decides whether a mark is new, so repeating a state takes no second icon slot.
// The result is true for a new glyph even when the unit has no icon row or the row is full. With
// sleep and poison in slots 0 and 1, ending sleep frees slot 0; a rage that follows takes that
// slot, while its glyph goes to the end of the text.
bool BXBattleUnit::showStateMark(std::string_view glyph, std::string_view icon) {
    if (_statusGlyphs.find(glyph) != std::string::npos) return false;
    _statusGlyphs += glyph;
    if (actionUnitStatusText) actionUnitStatusText->setText(_statusGlyphs);
    if (!status) return true;
    for (const Ref<Object>& slot : status->children()) {
        if (slot->activeSelf()) continue;
        slot->setActive(true);
        if (const Ref<Image> image = slot->get<Image>()) image->setSprite("Sprites/Status/" + std::string(icon));
        slot->name = std::string(icon);
        break;
    }
    return true;
}

// Without the glyph nothing is done, so the hide operations can be called for a state that is not
// running.
void BXBattleUnit::hideStateMark(std::string_view glyph, std::string_view icon) {
    if (_statusGlyphs.find(glyph) == std::string::npos) return;
    for (std::size_t at = _statusGlyphs.find(glyph); at != std::string::npos; at = _statusGlyphs.find(glyph))
        _statusGlyphs.erase(at, glyph.size());
    if (actionUnitStatusText) actionUnitStatusText->setText(_statusGlyphs);
    if (!status) return;
    for (const Ref<Object>& slot : status->children()) {
        // Slots are matched by name and not by position, since they fill in whatever order the
        // states arrive.
        if (!slot->activeSelf() || slot->name != icon) continue;
        slot->setActive(false);
        slot->name = std::string(kNoIcon);
        break;
    }
}

// Showing

void BXBattleUnit::showSleepState() {
    // A repeated sleep keeps one marker: the earlier copy is hidden before the next is spawned.
    activate(unit_sleep, false);
    // Units without an effect point use their own position.
    const Vec2 at = EffectPlayPos ? EffectPlayPos->worldPosition() : object().worldPosition();
    if (const Ref<Object> effect = WMEffectManager::Instance().playCommonEffectSleepBuff(at)) {
        unit_sleep = effect;
        unit_sleep->setActive(true);
    }
    // Only the first sleep reaches the action bar; a repeated one renews the marker above and
    // stops here.
    if (!showStateMark(kGlyphSleep, kIconSleep)) return;
    if (_battleManager && _battleManager->actionBarManager)
        _battleManager->actionBarManager->SwitchUnitSleep(true, Ref<BXBattleUnit>(this), false);
}

void BXBattleUnit::showUnhealthState() {
    // The mark depends on the state value, so a skill must write `_currentHealthState` before this
    // call; blindness works the same way.
    if (_currentHealthState != BXConstants::HealthType::Poisoning) return;
    showStateMark(kGlyphPoison, kIconPoison);
}

void BXBattleUnit::showShield() {
    activate(unit_shield, true);
    showStateMark(kGlyphDefense, kIconDefense);
}

void BXBattleUnit::showBlindState() {
    if (_currentBlindState != BXConstants::BlindType::Blind) return;
    showStateMark(kGlyphBlind, kIconBlind);
}

void BXBattleUnit::showRageState() {
    showStateMark(kGlyphRage, kIconRage);
}

void BXBattleUnit::showTauntState() {
    // Taunt has only its marker on the field, with neither glyph nor icon slot.
    activate(unit_taunt, true);
}

void BXBattleUnit::showHpAddState() {
    showStateMark(kGlyphHpAdd, kIconHpAdd);
}

void BXBattleUnit::showHideState() {
    showStateMark(kGlyphHide, kIconHide);
}

void BXBattleUnit::showMpAddState() {
    showStateMark(kGlyphMpAdd, kIconMpAdd);
}

void BXBattleUnit::ShowBloodShield() {
    activate(unit_bloodShield, true);
    showBloodShieldState();
}

void BXBattleUnit::showBloodShieldState() {
    showStateMark(kGlyphBloodShield, kIconBloodShield);
}

// Hiding

void BXBattleUnit::hideSleepState(bool isdie) {
    activate(unit_sleep, false);
    // Tested before the mark is removed, so that the action bar is told of waking only when it was
    // told of sleep. `isdie` is handed on to tell death from an ordinary waking.
    if (_statusGlyphs.find(kGlyphSleep) != std::string::npos) {
        hideStateMark(kGlyphSleep, kIconSleep);
        if (_battleManager && _battleManager->actionBarManager)
            _battleManager->actionBarManager->SwitchUnitSleep(false, Ref<BXBattleUnit>(this), isdie);
    }
    _currentSleepState = BXConstants::SleepType::None;
}

void BXBattleUnit::hideUnhealthState() {
    // The old state value decides whether a mark is removed, so the reset has to come after this
    // test; the other way round the glyph would stay.
    if (_currentHealthState == BXConstants::HealthType::Poisoning) hideStateMark(kGlyphPoison, kIconPoison);
    _currentHealthState = BXConstants::HealthType::Normal;
}

void BXBattleUnit::hideShield() {
    _currentDefenseState = BXConstants::DefenseType::None;
    activate(unit_shield, false);
    hideStateMark(kGlyphDefense, kIconDefense);
}

void BXBattleUnit::hideBlindState() {
    if (_currentBlindState == BXConstants::BlindType::Blind) hideStateMark(kGlyphBlind, kIconBlind);
    _currentBlindState = BXConstants::BlindType::None;
}

void BXBattleUnit::hideRageState() {
    hideStateMark(kGlyphRage, kIconRage);
    _currentRageState = BXConstants::RageType::None;
}

void BXBattleUnit::hideTauntState() {
    activate(unit_taunt, false);
    _currentTauntState = BXConstants::TauntType::None;
}

void BXBattleUnit::hideHpAddState() {
    hideStateMark(kGlyphHpAdd, kIconHpAdd);
    _currentHpAddState = BXConstants::HpAddType::None;
}

void BXBattleUnit::hideHideState() {
    hideStateMark(kGlyphHide, kIconHide);
    _currentHideState = BXConstants::HideType::None;
    // Ending the state also lets enemies see the unit again; `showHideState` does not set this
    // flag, so whoever starts the state must.
    isInvisibleToEnemy = false;
}

void BXBattleUnit::hideMpAddState() {
    hideStateMark(kGlyphMpAdd, kIconMpAdd);
    _currentMpAddState = BXConstants::MpAddType::None;
}

void BXBattleUnit::hideBloodShield() {
    activate(unit_bloodShield, false);
    hideBloodShieldState();
}

void BXBattleUnit::hideBloodShieldState() {
    hideStateMark(kGlyphBloodShield, kIconBloodShield);
}

// The turn-start count-down

bool BXBattleUnit::countDown(int& counter) {
    // Zero means off and returns false, so a state that is not running is never ended again. A
    // counter of 2 goes to 1 and returns false, then to 0 and returns true, which ends the state
    // on the second check.
    if (counter <= 0) return false;
    return --counter == 0;
}

void BXBattleUnit::checkSleepState() {
    if (countDown(sleepStateLastTimes)) hideSleepState(false);
}

void BXBattleUnit::checkHealthState() {
    if (!countDown(healthStateLastTimes)) return;
    hideUnhealthState();
    poisonDamagePerTurn = Number();
}

void BXBattleUnit::checkDefenseState() {
    if (!countDown(defenseStateLastTimes)) return;
    hideShield();
    // The changed stat is not undone by subtraction but overwritten with the captured base value,
    // so any other change made to it meanwhile is lost too. Rage, HP regeneration and the blood
    // shield end the same way.
    setUnitDEF(originalDEF);
}

void BXBattleUnit::checkBlindState() {
    if (!countDown(blindStateLastTimes)) return;
    hideBlindState();
    blindDegree = 0;
}

void BXBattleUnit::checkRageState() {
    if (!countDown(rageStateLastTimes)) return;
    hideRageState();
    setUnitSTR(originalSTR);
    setUnitMGDamage(originalMgDamage);
}

void BXBattleUnit::checkTauntState() {
    if (countDown(tauntStateLastTimes)) hideTauntState();
}

void BXBattleUnit::checkHpAddState() {
    if (!countDown(hpAddStateLastTimes)) return;
    hideHpAddState();
    setUnitHpRegen(originalHpRegen);
}

void BXBattleUnit::checkHideState() {
    if (countDown(hideStateLastTimes)) hideHideState();
}

void BXBattleUnit::checkMpAddState() {
    if (!countDown(mpAddStateLastTimes)) return;
    hideMpAddState();
    // The bonus is dropped by setting the regeneration to zero, for knights only; an enemy's value
    // is left alone.
    if (isHero()) setUnitMpRegen(Number());
}

void BXBattleUnit::checkbBloodShieldState() {
    if (!countDown(BloodShieldStateLastTimes)) return;
    hideBloodShield();
    setUnitDmgReflection(originalDmgRef);
}

// Every call uses up one turn of each running state, so it must run once per turn start; a second
// call would shorten them all. Each check works on its own counter.
void BXBattleUnit::checkStates() {
    checkSleepState();
    checkHealthState();
    checkDefenseState();
    checkBlindState();
    checkRageState();
    checkTauntState();
    checkHpAddState();
    checkHideState();
    checkMpAddState();
    checkbBloodShieldState();
}

void BXBattleUnit::checkHpRegenStates() {
    const Number regen = getUnitHPRegenPerTurn();
    // A regeneration of zero is skipped, so `addHp` is not called for nothing on each turn.
    if (!(regen == Number()) && _hpController) _hpController->addHp(regen);
}

void BXBattleUnit::checkMpRegenStates() {
    const Number regen = getUnitMPRegenPerTurn();
    if (!(regen == Number()) && _mpController) _mpController->addMp(regen);
}

// Clearing

void BXBattleUnit::PurifyStates() {
    // With the counters at zero, later checks find these states off and do not end them a second
    // time. The unit is alive here, hence the false passed to `hideSleepState`.
    healthStateLastTimes = 0;
    hideUnhealthState();
    sleepStateLastTimes = 0;
    hideSleepState(false);
}

// Turn counters keep running values here, so if `checkStates` is called on the unit later, a
// counter that runs out still puts its base stat back.
void BXBattleUnit::hideAllState() {
    hideBloodShield();
    hideShield();
    hideUnhealthState();
    hideRageState();
    hideHpAddState();
    hideMpAddState();
    hideHideState();
    // Passes true so that the action bar learns that the sleep ended by death.
    hideSleepState(true);
    // Sweeps up any icon slot that the calls above left active.
    if (status)
        for (const Ref<Object>& slot : status->children()) slot->setActive(false);
}

}  // namespace tw
