#pragma once

#include "engine/scene/component.h"

namespace tw {

class EHBasicRedDotController;

class EHDecorationPanel;
class EHHirePanel;

/// The guild hub that the home's guild tab opens: the ways to the hire, castle, council, knight, bag and training
/// screens, a close button that comes a moment after the hub, and a hint for new players.
class EHLeague : public Component {
public:
    Ref<EHHirePanel> hirePanel;
    Ref<Object> decorationPanel;
    /// The council hall.
    Ref<Object> congressPanel;
    /// The guild tab, whose children "Image" and "Image1" are its normal and open looks.
    Ref<Object> redDotController;
    Ref<EHBasicRedDotController> redDotAchieve;
    Ref<EHBasicRedDotController> redDotCongress;
    /// The tavern's badge on the home map.
    Ref<EHBasicRedDotController> redDotHire;
    Ref<Object> closeBtn;
    Ref<Object> HintParent;
    Ref<Object> HintText1;
    Ref<Object> HintText2;
    Ref<Object> HintText3;

    void showEmployers();
    void checkShowHint();
    void showCloseBtn();
    void hireBtnTapped();
    void upgradeBtnTapped();
    void targetBtnTapped() {}
    void congressBtnTapped();
    void closeBtnTapped();

private:
    Sequence IEShowCloseBtn();
};

/// Holds the home's dialog layer, the story box in which tutorials, quests and the council speak, and fades it.
class EHHomeUIController : public Component {
public:
    Ref<Object> dialogLayer;

    static Ref<EHHomeUIController> Instance() { return s_instance; }

    void ShowDialogLayer();
    void HideDialogLayer();

private:
    void start() override;

    static inline Ref<EHHomeUIController> s_instance;
};

}  // namespace tw
