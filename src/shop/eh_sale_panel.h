#pragma once

#include "engine/scene/component.h"

namespace tw {

/// The daily sale, opened from the forge's material button. Nothing is on sale in this build; the panel says where
/// materials come from instead, and closes.
class EHSalePanel : public Component {
public:
    void closeBtnTapped();
};

/// The mana-gift offer of the home screen: this build sells no gifts, so the widget stays hidden.
class EHManaGift : public Component {
public:
    void initManaGiftPanel();
};

/// The double-coin pack's button of the home screen, hidden for the same reason.
class EHDoubleCoinPanel : public Component {
public:
    void initDoubleCoinPanel();
};

}  // namespace tw
