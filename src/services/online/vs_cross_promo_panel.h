#pragma once

#include "ui/widgets/full_screen_dialog.h"

namespace tw {

/// The dialog that would show the studio's other games; this build has none to show, and says so.
class VSCrossPromoPanel : public FullScreenDialogBase {
public:
    /// The dialog of the scene that is showing, if it has one.
    static Ref<VSCrossPromoPanel> instance();
};

}  // namespace tw
