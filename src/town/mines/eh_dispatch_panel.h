#pragma once

#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class ScrollView;
class Text;
class EHBasicRedDotController;
class EHDispatchExchange;
class EHDispatchPanel;
class WMPopoutIntro;

/// One mine: bought once the player has passed a level, raised with gold up to its top level, and yielding its
/// level in material every second while the panel shows it.
class EHDispatchMission : public Component {
public:
    BXConstants::MineType mineType = BXConstants::MineType::WoodMine;
    int unlockedLevel = 1;
    int unlockPrice = 50;
    int upgradePrice = 0;
    int currentLevel = 0;
    int maxLevel = 30;
    int materialAddNumPerSecond = 1;
    float t = 0;

    Ref<Object> lockedPanel;
    Ref<Object> unlockedPanel;
    Ref<Text> unlockConditionText;
    Ref<Text> unlockPriceText;
    Ref<Text> materialAddSpeedText;
    Ref<Text> currMaterialAddText;
    Ref<Text> upgradePriceText;
    Ref<Text> nextLevelSpeedText;
    Ref<Object> upgradeBtn;
    Ref<Text> animText;
    Ref<Object> animTextPos;
    Ref<EHDispatchPanel> dispatchPanel;

    void initDispatchMissionPanel();
    void refreshWoodMineState() { refreshState(); }
    void refreshStoneMineState() { refreshState(); }
    void refreshCopperMineState() { refreshState(); }
    void unlockBtnTapped();
    void upgradeBtnTapped();
    void showMaxLevelPopout();
    int getUpgradePriceByLevel(int level) const;
    int getAddSpeed(int level) const { return level * materialAddNumPerSecond; }
    void refreshUpgradeBtnState();
    void addMaterial();
    void showTextAnim(const std::string& text);

private:
    void update() override;
    void refreshState();
    int savedLevel() const;
    void raiseLevel();
};

/// The wood, stone and copper mines, their stocks and the way to the exchange.
class EHDispatchPanel : public Component {
public:
    Ref<Text> woodNumText;
    Ref<Text> stoneNumText;
    Ref<Text> copperNumText;
    Ref<Text> woodSpeedText;
    Ref<Text> stoneSpeedText;
    Ref<Text> copperSpeedText;
    Ref<EHDispatchMission> woodMission;
    Ref<EHDispatchMission> stoneMission;
    Ref<EHDispatchMission> copperMission;
    Ref<EHDispatchExchange> exchangePanel;
    Ref<ScrollView> scrollRect;
    Ref<EHBasicRedDotController> redDotController;
    Ref<EHBasicRedDotController> redDotExchangeController;
    Ref<WMPopoutIntro> popoutIntro;

    /// Shows the panel and credits the time away.
    void open();
    void initDispatchPanel();
    void checkTut();
    void updateMaterialNum();
    void refreshMaterialNum();
    void refreshMaterialSpeed();
    void resetScollViewPosition();
    void closeBtnTapped();
    void exchangeBtnTapped();
};

}  // namespace tw
