/*
 * Keeps a unit's MP as a number and mirrors it to a label and a bar. Each change settles CurrentMp
 * first, then writes the label, then goes through checkMpFull, which ends by rescaling the bar.
 * The maximum comes from the battle unit, read by IERefresh after start or refreshState. A gain
 * also starts a floating text, which runs on its own and never touches the number.
 */
#include "battle/damage/mp_controller.h"

#include "battle/units/battle_unit.h"
#include "core/game_manager.h"
#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/text.h"

namespace tw {

TW_COMPONENT(BXMpController) {
    TW_OPTIONAL(mpText);
    TW_OPTIONAL(addMpText);
    TW_OPTIONAL(foreImage);
    TW_FIELD(TEXT_FADE_TIME);
    TW_FIELD(TEXT_MOVE_TIME);
    TW_FIELD(TEXT_MOVE_HEIGHT);
}

namespace {
constexpr Color kMpColor = Color::rgb(0x068eff);
}

void BXMpController::start() {
    _battleUnit = object().inParents<BXBattleUnit>();
    if (_battleUnit) _charcterType = _battleUnit->_battleUnitType;
    if (addMpText) addMpText->object().setActive(false);
    run(IERefresh());
}

void BXMpController::refreshState() {
    run(IERefresh());
}

// Waits half a second before reading the unit, then fills current and maximum alike, so MP spent
// or gained during the wait is overwritten.
Sequence BXMpController::IERefresh() {
    co_await waitSeconds(0.5f);
    if (!_battleUnit) co_return;
    MpMaxValue = CurrentMp = _battleUnit->getUnitMP();
    if (mpText) mpText->setText(CurrentMp.ToString());
    checkMpFull();
}

void BXMpController::consumeMp(int mpVal) {
    if (BXGameManager::Instance().DEBUG_NOT_CONSUME_MP) return;
    // A negative cost counts as zero, so this method cannot add MP: consumeMp(-5) subtracts 0.
    CurrentMp -= Number(mpVal < 0 ? 0 : mpVal);
    if (mpText) mpText->setText(CurrentMp.ToString());
    checkMpFull();
}

void BXMpController::addMp(const Number& mpVal) {
    CurrentMp += mpVal;
    if (CurrentMp > MpMaxValue) CurrentMp = MpMaxValue;
    if (mpText) mpText->setText(CurrentMp.ToString());
    // The text shows the amount asked for, not what fitted: at 90 of 100, addMp(20) stops at 100
    // and still shows "MP+20".
    showAddMpAnimation(mpVal);
    checkMpFull();
}

void BXMpController::setMp(const Number& val) {
    CurrentMp = val < MpMaxValue ? val : MpMaxValue;
    if (mpText) mpText->setText(CurrentMp.ToString());
    checkMpFull();
}

void BXMpController::checkMpFull() {
    if (mpText) mpText->color = Color::rgb(0xfffaf0);
    refreshMpProgressBar();
}

void BXMpController::refreshMpProgressBar() {
    if (foreImage) foreImage->scale = {Number::ModTwoNumber(CurrentMp, MpMaxValue), 1};
}

void BXMpController::showAddMpAnimation(const Number& mpVal) {
    if (object().activeInHierarchy()) run(IEAddMp(mpVal));
}

Sequence BXMpController::IEAddMp(Number value) {
    if (!addMpText) co_return;
    const Ref<Object> holder(&addMpText->object());
    // The moves below are relative to the current position, so a run that follows an interrupted
    // one has to start from zero again.
    holder->setLocalPosition({0, 0});
    addMpText->color = kMpColor.withAlpha(0);
    addMpText->setText("MP+" + value.ToString());
    holder->setActive(true);
    tween::fade(addMpText, 1, TEXT_FADE_TIME);
    co_await waitSeconds(TEXT_FADE_TIME);
    // The text's object can be destroyed during a wait, so the holder is tested again after each
    // one.
    if (!holder) co_return;
    tween::moveY(holder, tween::Space::Local, holder->localPosition().y + TEXT_MOVE_HEIGHT, TEXT_MOVE_TIME);
    co_await waitSeconds(TEXT_MOVE_TIME);
    if (!holder) co_return;
    tween::moveY(holder, tween::Space::Local, holder->localPosition().y - TEXT_MOVE_HEIGHT, TEXT_MOVE_TIME);
    co_await waitSeconds(TEXT_MOVE_TIME);
    if (!holder) co_return;
    tween::fade(addMpText, 0, TEXT_FADE_TIME);
    co_await waitSeconds(TEXT_FADE_TIME);
    if (holder) holder->setActive(false);
}

}  // namespace tw
