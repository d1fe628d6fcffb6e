/*
 * Runs one fighter's icon on the action bar: its border, sleep marker and death flash. onLoaded
 * hides the optional parts, and the calls that follow show them when they are needed.
 * StartSleepAction and EndSleep work as a pair through isSleep, which keeps either from running
 * twice in a row.
 */
#include "battle/bar/action_unit.h"

#include "battle/units/battle_unit.h"
#include "engine/scene/declare.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "knights/roster/knight_portraits.h"
#include "platform/log.h"

namespace tw {

TW_COMPONENT(BXActionUnit) {
    TW_FIELD(headImage);
    TW_FIELD(typeBgImage);
    TW_FIELD(typeSprites);
    TW_FIELD(characterIcon);
    TW_FIELD(currentScale);
    TW_OPTIONAL(dieAnim);
    TW_OPTIONAL(sleepGo);
    TW_OPTIONAL(sleepEffect);
}

void BXActionUnit::onLoaded() {
    if (dieAnim) dieAnim->setActive(false);
    if (sleepGo) sleepGo->setActive(false);
    if (sleepEffect) sleepEffect->setActive(false);
}

// The current type starts as Normal, so _borderShown lets a first call for Normal through instead
// of returning as unchanged.
void BXActionUnit::SwitchBorder(BorderType border) {
    if (_borderShown && type == border) return;
    _borderShown = true;
    type = border;
    const auto index = static_cast<std::size_t>(border);
    // A border without a sprite keeps the ring it had, but the scale below still changes.
    if (index < typeSprites.size()) typeBgImage->setSprite(typeSprites[index]);
    const bool current = border == BorderType::Current;
    object().setScale(current ? currentScale : 1.0f);
    // The head grows less than its ring, so the ring's rim shows round it.
    characterIcon->setScale(current ? currentScale - 0.3f : 1.0f);
}

void BXActionUnit::CheckUnitRotate() {
    // An enemy's ring points the other way.
    if (_battleUnit && _battleUnit->_enemyType != EnemyType::None) typeBgImage->object().scale.y = -1;
}

void BXActionUnit::StartSleepAction() {
    if (isSleep || !sleepGo) return;
    isSleep = true;
    SwitchSleepEffect(true);
    // Read before the marker changes parent, then set again afterwards, so the marker appears
    // exactly where the icon stands.
    const Vec2 at = object().canvasPosition();
    sleepGo->setActive(true);
    sleepGo->setParent(object().parent());
    sleepGo->setCanvasPosition(at);
    // Out of the icon, the marker takes the icon's place among the others.
    if (const Ref<Canvas> own = object().get<Canvas>()) sleepGo->getOrAdd<Canvas>()->sortingOrder = own->sortingOrder;
}

void BXActionUnit::EndSleep(bool isDie) {
    if (!isSleep || !sleepGo) return;
    // On death the marker goes to the icon; on waking the icon goes to the marker, which held its
    // place meanwhile.
    if (isDie) {
        sleepGo->setCanvasPosition(object().canvasPosition());
    } else {
        object().setCanvasPosition(sleepGo->canvasPosition());
    }
    sleepGo->setParent(Ref<Object>(&object()));
    sleepGo->setActive(false);
    SwitchSleepEffect(false);
    isSleep = false;
}

void BXActionUnit::SwitchSleepEffect(bool shown) {
    if (sleepEffect && sleepEffect->activeSelf() != shown) sleepEffect->setActive(shown);
}

void BXActionUnit::ShowDieAnim() {
    run(IEDie());
}

// The flash lasts 0.42 seconds in all: the head turns white at 0.08, transparent at 0.17, and the
// whole icon is switched off at the end.
Sequence BXActionUnit::IEDie() {
    if (dieAnim) dieAnim->setActive(true);
    logInfo("dieAnim");
    co_await waitSeconds(0.08f);
    if (headImage) tintBust(*headImage, Color::rgb(0xffffff));
    co_await waitSeconds(0.09f);
    if (headImage) tintBust(*headImage, Color::rgb(0xffffff, 0));
    co_await waitSeconds(0.25f);
    if (dieAnim) dieAnim->setActive(false);
    object().setActive(false);
}

}  // namespace tw
