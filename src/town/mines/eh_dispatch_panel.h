#pragma once

#include <algorithm>
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "platform/date_time.h"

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
    /// Holds the next live yield back for at least `seconds`.
    void waitForNextYield(float seconds) { t = std::max(t, seconds); }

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
    /// Credits the time since the stamp, up to eight hours, and moves the stamp to now; an opening within the second
    /// that the live yield has paid ahead credits nothing and lets the rows wait for that second's end.
    void updateMaterialNum();
    /// The live yield has paid up to `until`: the stamp moves there, rounded up to its whole second, so that no later
    /// opening pays the same time again.
    void paidLiveUntil(DateTime until);
    void refreshMaterialNum();
    void refreshMaterialSpeed();
    void resetScollViewPosition();
    void closeBtnTapped();
    void exchangeBtnTapped();
};

}  // namespace tw
