// The visible side of a unit that the hits and revivals drive: the resist badges and texts, the critical digits, the
// fallen mark and the status panel with the shadow.

#include <algorithm>
#include <memory>
#include <string>

#include "battle/bar/action_bar.h"
#include "battle/damage/hp_controller.h"
#include "battle/damage/mp_controller.h"
#include "battle/flow/battle_manager.h"
#include "battle/flow/game_controller.h"
#include "battle/models/character_model.h"
#include "battle/models/character_model_controller.h"
#include "battle/units/battle_unit.h"

#include "battle/bar/action_bar.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "engine/rig/armature.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/popouts/wm_popout_controller.h"

namespace tw {
namespace {

// Shows what a hit or a revival does to a unit's look, and on revival puts the unit back into the
// battle. A reduced hit picks a badge from the unit's reduction, runs a short fading text and ends
// in a shared counter of full resists that now and then raises a hint. The critical number is
// written into a fixed row of digit slots, which are cleared before each use. Revival undoes the
// fallen mark and the faded panel, refills HP and MP, and then registers the unit with the battle
// manager. Display parts may be absent on a unit, so they are tested before use.
constexpr int kHalfBand = 30;
constexpr int kFourFifthsBand = 60;
constexpr int kFullBand = 85;
constexpr int kFullResist = 100;
constexpr int kHintAfter = 2;
constexpr int kToastOrder = 901;
constexpr int kLightFromStars = 5;
constexpr int kDigitSlots = 4;

void show(const Ref<Object>& object) {
    if (object) object->setActive(true);
}

/// The badge for a reduction: none below a third, then a half, four fifths and all.
const Ref<Object>* badgeFor(int reduce, const Ref<Object>& half, const Ref<Object>& most, const Ref<Object>& all) {
    // The bands are tested from the highest down, so the first match wins: 29 gives no badge, 30
    // to 59 the half, 60 to 84 the four fifths, and 85 or more the full one. The result points at
    // the caller's own reference, so pass fields that outlive the call, not temporaries.
    if (reduce >= kFullBand) return &all;
    if (reduce >= kFourFifthsBand) return &most;
    if (reduce >= kHalfBand) return &half;
    return nullptr;
}

// Adds a CanvasGroup when the object has none, so the fade also works on a panel that was built
// without one; `fadeGraphic` adds nothing and passes over an object that has no graphic.
void fadeGroup(const Ref<Object>& object, float to, float seconds, float delay = 0) {
    if (!object) return;
    const Ref<CanvasGroup> group = object->getOrAdd<CanvasGroup>();
    tween::fade(group, to, seconds).delay(delay);
}

void fadeGraphic(const Ref<Object>& object, float to, float seconds, float delay = 0) {
    if (!object) return;
    if (const Ref<Graphic> graphic = object->get<Graphic>()) tween::fade(graphic, to, seconds).delay(delay);
}

}  // namespace

// A hit taken by the magic shield shows the full badge whatever `physReduce` is, and does not
// count towards the hint. Otherwise `physReduce` decides both badge and text. Each path ends in
// `showResistMsg`, which does nothing until enough full resists have been counted.
void BXBattleUnit::showPhysReduceAnim(bool hasShield) {
    std::string words;
    if (hasShield) {
        show(physShiled100);
        words = BXGameManager::T("C7Knight36");
    } else {
        // The half badge stands for the whole set: a unit without it shows neither badge nor text.
        if (!physShiled50) {
            showResistMsg();
            return;
        }
        if (const Ref<Object>* badge = badgeFor(physReduce, physShiled50, physShiled80, physShiled100)) show(*badge);
        if (physReduce == 0) {
            showResistMsg();
            return;
        }
        // Only exactly 100 counts as a full resist. A reduction of 90 already gets the full badge,
        // but its text carries the percentage and `resistCount` stays as it is.
        if (physReduce == kFullResist) {
            ++resistCount;
            words = BXGameManager::T("C7Knight34");
        } else {
            words = BXGameManager::T("C7Knight35") + std::to_string(physReduce) + "%";
        }
    }
    run(IEShowReduceTextAnimation(words, true));
    showResistMsg();
}

void BXBattleUnit::showMagicReduceAnim() {
    if (magicShiled50) {
        // Works as for blows, with the bands applied to `magicReduce`; full resists of spells go
        // into the same `resistCount`, so two resisted blows and one resisted spell add up to
        // three.
        if (const Ref<Object>* badge = badgeFor(magicReduce, magicShiled50, magicShiled80, magicShiled100))
            show(*badge);
        if (magicReduce != 0) {
            std::string words;
            if (magicReduce == kFullResist) {
                ++resistCount;
                words = BXGameManager::T("C7Knight37");
            } else {
                words = BXGameManager::T("C7Knight38") + std::to_string(magicReduce) + "%";
            }
            run(IEShowReduceTextAnimation(words, false));
        }
    }
    showResistMsg();
}

void BXBattleUnit::showResistMsg() {
    // Counts of 0, 1 and 2 return here; the third full resist passes, and the reset below makes
    // the next hint wait for three more.
    if (resistCount <= kHintAfter) return;
    resistCount = 0;
    WMPopoutController::CreatePopoutMessage(BXGameManager::T(magicReduce == kFullResist ? "C7Knight40" : "C7Knight39"),
                                            kToastOrder);
}

// Runs as a coroutine for about 0.7 seconds: 0.15 to fade in, 0.4 to stand and 0.15 to fade out.
// The words are taken by value because the caller's string is gone before the first wait ends.
Sequence BXBattleUnit::IEShowReduceTextAnimation(std::string textContent, bool isPhysReduce) {
    const Ref<Text> text = ReduceText;
    if (!text) co_return;
    text->setText(textContent);
    // Starts at zero alpha before the object is switched on, otherwise the text would flash at
    // full strength ahead of the fade.
    text->color = (isPhysReduce ? BXConstants::color_blue_light : BXConstants::color_green).withAlpha(0);
    text->object().setActive(true);
    tween::fade(text, 1, 0.15f);
    co_await waitSeconds(0.15f + 0.4f);
    // The text can disappear with its unit during a wait, so it is tested again after each one.
    if (!text) co_return;
    tween::fade(text, 0, 0.15f);
    co_await waitSeconds(0.15f);
    if (text) text->object().setActive(false);
}

// Critical digits

void BXBattleUnit::showCriticalDigits(int damage) {
    const Ref<Object> digits = DamagePanel ? DamagePanel->child(0) : Ref<Object>();
    if (!digits) return;
    DamagePanel->setActive(true);
    if (const Ref<Object> caption = digits->find("Text"))
        if (const Ref<Text> text = caption->get<Text>()) text->setText(Number(damage).ToString());
    // A negative value is drawn as 0, since a minus sign would otherwise be taken for a digit
    // sprite.
    const std::string written = std::to_string(damage < 0 ? 0 : damage);
    const int count = static_cast<int>(written.size());
    // Slots left over from a longer number must go first, or 87 after 1234 would keep old digits
    // beside it.
    for (int slot = 1; slot <= kDigitSlots; ++slot)
        if (const Ref<Object> place = digits->child(slot)) place->setActive(false);
    // One digit sits in the second slot and two in the second and third, so that short numbers stay centred.
    const int first = count <= 2 ? 2 : 1;
    for (int i = 0; i < count && i < kDigitSlots; ++i) {
        const Ref<Object> place = digits->child(first + i);
        if (!place) continue;
        // Digits are read from the end: 345 puts 5 in slot 1, 4 in slot 2 and 3 in slot 3, while
        // 87 starts at slot 2 with the 7.
        const char digit = written[static_cast<std::size_t>(count - 1 - i)];
        if (const Ref<Image> image = place->get<Image>()) image->setSprite("Sprites/Number/" + std::string(1, digit));
        place->setActive(true);
    }
}

void BXBattleUnit::hideCriticalDigits() {
    if (!DamagePanel) return;
    DamagePanel->setActive(false);
    if (const Ref<Object> digits = DamagePanel->child(0))
        for (int slot = 1; slot <= kDigitSlots; ++slot)
            if (const Ref<Object> place = digits->child(slot)) place->setActive(false);
}

// Death and revival

void BXBattleUnit::hideDead() {
    if (unit_die) unit_die->setActive(false);
}

void BXBattleUnit::showStatusAndShadow() {
    if (statusPanel) {
        // The panel has to be active before its fade, as `hideStatusAndShadow` only takes its
        // alpha to zero and leaves it active.
        statusPanel->setActive(true);
        fadeGroup(statusPanel, 1, 0.2f);
    }
    fadeGraphic(shadowImg, 1, 0.2f);
    if (lightBg) lightBg->setActive(getUnitLEVEL() >= kLightFromStars);
}

// The panel goes at once, while the shadow waits 0.6 seconds and is gone after 0.9. Taunt ends
// here in both marker and state value, but its turn counter is not touched. The status text is
// blanked without clearing `_statusGlyphs`.
void BXBattleUnit::hideStatusAndShadow() {
    if (actionUnitStatusText) actionUnitStatusText->setText("");
    fadeGroup(statusPanel, 0, 0.2f);
    fadeGraphic(shadowImg, 0, 0.3f, 0.6f);
    if (lightBg) lightBg->setActive(false);
    if (unit_taunt) unit_taunt->setActive(false);
    _currentTauntState = BXConstants::TauntType::None;
}

void BXBattleUnit::revive(Number hpRecoverVal, Number mpRecoverVal) {
    hideDead();
    showStatusAndShadow();
    isDead = false;
    // A zero amount is skipped, so a revival can restore HP alone or MP alone.
    if (hpRecoverVal != Number() && _hpController) _hpController->addHp(hpRecoverVal);
    if (mpRecoverVal != Number() && _mpController) _mpController->addMp(mpRecoverVal);
    if (_hpController) _hpController->object().setActive(true);
    if (_battleManager) {
        const Ref<BXBattleUnit> me(this);
        auto& standing = _battleManager->remainingHeroUnits;
        // The search keeps the unit from standing twice in the list when it was never taken out.
        if (std::find(standing.begin(), standing.end(), me) == standing.end()) standing.push_back(me);
        // Its icon on the turn strip comes back too, or the bar would move a hidden unit.
        if (_battleManager->actionBarManager) _battleManager->actionBarManager->ShowUnitRevived(me);
        if (_battleManager->gameManager) _battleManager->gameManager->checkHeroesStatus();
    }
    if (unit_character_model)
        if (const std::shared_ptr<CharacterModel>& figure = unit_character_model->_currentCharacterModel) {
            figure->_isDead = false;
            figure->setReplaceImgsState(true);
            figure->changeModelAnim("idle", true);
        }
    changeModelAnim("idle", true, 1);
}

}  // namespace tw
