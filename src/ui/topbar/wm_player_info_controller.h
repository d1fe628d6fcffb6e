#pragma once

#include "engine/scene/component.h"

namespace tw {

class EHSettingPanel;
class Text;

/// The bar at the top of the home and battle screens: gold and gems, kept current by the currency notices, and the
/// buttons that open the achievements, the council's targets, the settings, the store and the tutorial help.
class WMPlayerInfoController : public Component {
public:
    static constexpr int kHelpFromLevel = 500;

    Ref<Text> coinText;
    Ref<Text> gemText;
    Ref<Object> achievePanel;
    Ref<Object> targetPanel;
    Ref<EHSettingPanel> settingPanelGP;
    Ref<Object> inPurchaseStorePanelGP;
    Ref<Object> tutPanel;
    Ref<Object> tutBtn;

    void CoinsNumberChanged();
    void GemsNumberChanged();
    void achieveBtnTapped();
    void targetBtnTapped();
    void settingBtnTapped();
    void tutBtnTapped();
    void StoreBtnTapped();
    void inPurchaseStoreBtnTapped(bool showTab2, bool showTab3);

private:
    void start() override;
    void open(const Ref<Object>& panel);
};

}  // namespace tw
