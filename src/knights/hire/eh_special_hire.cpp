/*
 * Hides or shows the pack's button and picks its look by comparing the stored day of the last
 * purchase with today's day stamp. That comparison is made only in showBtn, so a shown button
 * changes its look only when showBtn is called again.
 */
#include "knights/hire/eh_special_hire.h"

#include "data/data_manager.h"
#include "engine/scene/declare.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "state/records/settings.h"

namespace tw {

TW_COMPONENT(EHSpecialHire) {
    TW_OPTIONAL(CDTime);
    TW_OPTIONAL(buyBtn);
    TW_FIELD(buyImg);
    TW_FIELD(sprites);
    TW_OPTIONAL(offerLabel);
    TW_OPTIONAL(offerPrice);
    TW_OPTIONAL(boughtLabel);
    TW_OPERATION(refreshState);
    TW_OPERATION(showBtn);
}

void EHSpecialHire::refreshState() {
    _shown = false;
    object().setActive(false);
}

void EHSpecialHire::showBtn() {
    object().setActive(true);
    _shown = true;
    // Without a button the object is still shown, but its picture and labels stay as they are.
    if (!buyBtn) return;
    const bool boughtToday =
        BXDataManager::Instance().settingData->lastBuyStar5Time() == BXDataManager::getMyCurrTime().dayStamp();
    buyBtn->interactable = !boughtToday;
    const std::size_t shown = boughtToday ? 1 : 0;
    // With fewer than two sprites, a bought pack keeps the current picture.
    if (shown < sprites.size()) buyImg->setSprite(sprites[shown]);
    // A greyed button that still asks for the price reads as broken: it says the pack is taken instead.
    for (const Ref<Object>& part : {offerLabel, offerPrice})
        if (part) part->setActive(!boughtToday);
    if (boughtLabel) boughtLabel->setActive(boughtToday);
}

}  // namespace tw
