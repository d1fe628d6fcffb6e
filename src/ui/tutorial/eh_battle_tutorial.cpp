/*
 * Copies the scene's spotlight reference into the settings panel on waking, and does nothing where
 * no panel is set.
 */
#include "ui/tutorial/eh_battle_tutorial.h"

#include "engine/scene/declare.h"
#include "ui/settings/eh_setting_panel.h"
#include "ui/tutorial/popout_intro.h"

namespace tw {

TW_COMPONENT(EHBattleTutorial) {
    TW_FIELD(settingPanel);
    TW_FIELD(intro);
}

void EHBattleTutorial::wake() {
    if (settingPanel) settingPanel->intro = intro;
}

}  // namespace tw
