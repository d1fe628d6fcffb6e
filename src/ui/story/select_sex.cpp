/*
 * Runs the choice between man and woman. Both buttons lead to one coroutine, which switches the
 * choice at once and then flips the portrait; confirming writes the choice to the player record
 * and fades the panel out.
 */
#include "ui/story/select_sex.h"

#include "data/data_manager.h"

#include "engine/scene/declare.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "state/record_ref.h"
#include "state/records/player.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(EHSelectSex) {
    TW_FIELD(headImg);
    TW_FIELD(headSps);
    TW_FIELD(maleBtn);
    TW_FIELD(femaleBtn);
    TW_FIELD(maleImg);
    TW_FIELD(maleSps);
    TW_FIELD(femaleImg);
    TW_FIELD(femaleSps);
    TW_FIELD(frameImg);
    TW_FIELD(ANIMTIME);
    TW_OPERATION(maleBtnTapped);
    TW_OPERATION(femaleBtnTapped);
    TW_OPERATION(confirmBtnTapped);
}

// In the button pictures, sprite 1 is the chosen look and sprite 0 the other; in headSps, 0 is the
// man and 1 the woman. The chosen side's button is off, so only a change can be tapped.
void EHSelectSex::initSelectPanel() {
    headImg->setSprite(headSps[0]);
    maleImg->setSprite(maleSps[1]);
    femaleImg->setSprite(femaleSps[0]);
    maleBtn->interactable = false;
    femaleBtn->interactable = true;
    isMale = true;
}

void EHSelectSex::maleBtnTapped() {
    run(IEChange(true));
}

void EHSelectSex::femaleBtnTapped() {
    run(IEChange(false));
}

Sequence EHSelectSex::IEChange(bool toMale) {
    // The choice changes at once, so a confirm during the flip stores the new side.
    maleImg->setSprite(maleSps[toMale ? 1 : 0]);
    femaleImg->setSprite(femaleSps[toMale ? 0 : 1]);
    isMale = toMale;
    // Both stay off for the whole flip, 0.4 s by default, so two flips never fight over the
    // frame's width.
    maleBtn->interactable = false;
    femaleBtn->interactable = false;
    // A flat picture turns about its upright axis by narrowing to its edge and widening again.
    tween::scaleX(frameImg, 0, ANIMTIME).ease(Ease::InQuad);
    co_await waitSeconds(ANIMTIME);
    // Swapped while the frame has no width, so the change isn't seen.
    headImg->setSprite(headSps[toMale ? 0 : 1]);
    tween::scaleX(frameImg, 1, ANIMTIME).ease(Ease::OutQuad);
    co_await waitSeconds(ANIMTIME);
    (toMale ? femaleBtn : maleBtn)->interactable = true;
}

void EHSelectSex::storeChoice() const {
    BXDataManager::Instance().playerData->sex(isMale ? kMan : kWoman);
}

void EHSelectSex::confirmBtnTapped() {
    storeChoice();
    UIEffectManager::Instance().hideAnimFadeOut(&object());
}

}  // namespace tw
