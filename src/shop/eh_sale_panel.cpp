/*
 * Fades the sale panel out when it is closed, and deactivates the objects of the two home-screen
 * offers when their init methods run, so each stays hidden until something activates it again.
 */
#include "shop/eh_sale_panel.h"

#include "engine/scene/declare.h"
#include "ui/panels/ui_effect_manager.h"

namespace tw {

TW_COMPONENT(EHSalePanel) {
    TW_OPERATION(closeBtnTapped);
}

void EHSalePanel::closeBtnTapped() {
    UIEffectManager::Instance().hideAnimFadeOutByScale(Ref<Object>(object()));
}

TW_COMPONENT(EHManaGift) {
    TW_OPERATION(initManaGiftPanel);
}

void EHManaGift::initManaGiftPanel() {
    object().setActive(false);
}

TW_COMPONENT(EHDoubleCoinPanel) {
    TW_OPERATION(initDoubleCoinPanel);
}

void EHDoubleCoinPanel::initDoubleCoinPanel() {
    object().setActive(false);
}

}  // namespace tw
