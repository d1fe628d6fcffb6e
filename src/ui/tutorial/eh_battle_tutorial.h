#pragma once

#include "engine/scene/component.h"

namespace tw {

class EHSettingPanel;
class WMPopoutIntro;

/// The battle scene's part of the first-run tutorial: it hands the scene's spotlight to the settings panel, whose
/// introduction page starts the fight tutorial when it is first closed. The home scene's settings have no spotlight,
/// so reading the introduction there leaves the fight tutorial for the first battle.
class EHBattleTutorial : public Component {
public:
    Ref<EHSettingPanel> settingPanel;
    Ref<WMPopoutIntro> intro;

private:
    void wake() override;
};

}  // namespace tw
