/*
 * Registers the dialog as a component and looks it up afresh at each call, caching nothing.
 */
#include "services/online/vs_cross_promo_panel.h"

#include "engine/scene/declare.h"
#include "engine/scene/scenes.h"

namespace tw {

TW_COMPONENT(VSCrossPromoPanel, FullScreenDialogBase) {}

Ref<VSCrossPromoPanel> VSCrossPromoPanel::instance() {
    return scenes().findFirst<VSCrossPromoPanel>(Search::All);
}

}  // namespace tw
