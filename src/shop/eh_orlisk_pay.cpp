#include "shop/eh_orlisk_pay.h"

#include "engine/scene/declare.h"

namespace tw {

// Registers the component without declaring any fields for it.
TW_COMPONENT(EHOrliskPay) {}

}  // namespace tw
