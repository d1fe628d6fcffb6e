#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace tw {

class EHKnightManagePanel;
class Image;
class Number;
class ScrollView;
class Text;

/// Why a building cannot go up a level, tested in this order.
enum class DecorationRefusal { None, MaxLevel, CoinsShort, CastleFirst };

/// The castle's rules apart from the panel.
namespace castle {
inline constexpr int kMaxDecoLevel = 30;
/// Coins to raise a building from `lv` to `lv` + 1.
int upgradePrice(int lv);
DecorationRefusal refusal(int buildingLv, const Number& coins, int castleLv);
/// Whether reaching `lv` is one of the building's milestones, which the player is told about.
bool isMilestone(BXConstants::BuildingType building, int lv);
/// The next castle level that adds knight places, or 0 past the top.
int nextKnightPlacesLevel(int highestLv, int castleLv);
int buildingLevel(BXConstants::BuildingType building);
}  // namespace castle

/// One building's row in the decorations panel.
class EHDecorationRow : public Component {
public:
    BXConstants::BuildingType building = BXConstants::BuildingType::Wall;
    Ref<Image> img;
    Ref<Text> lvText;
    Ref<Text> upgradeText;
    /// The flash that marks a new level.
    Ref<Image> upgradeImg;
    /// The upgrade button and its coin: grey and without the coin once the building is at its top level.
    Ref<Image> upgradeBtnImg;
    Ref<Object> coinImg;
    int currLv = 0;
    int upgradePrice = 0;

    void fill();

private:
    /// Where the price stands beside the coin, taken at the first fill.
    std::optional<float> _priceX;
};

/// Where the player spends coins on the castle's buildings. Each upgrade pays exp into the main castle, no building
/// passes the castle, and every new third castle level gives three knight places.
class EHDecorationPanel : public Component {
public:
    std::vector<Ref<EHDecorationRow>> rows;
    /// The knight list, refilled on closing when the panel was opened from it (the castle may have added places).
    Ref<EHKnightManagePanel> knightManagePanel;
    Ref<Text> mainCastleLvText;
    Ref<Object> mainCastleForeImg;
    Ref<Text> mainCastleExpText;
    Ref<Text> upgradeHintText;
    Ref<Object> CrossInfo;
    Ref<Text> CrossInfoText;
    Ref<Object> CrossInfoButton;
    Ref<Object> autoUpgradeBtn;
    Ref<ScrollView> scrollRect;
    int mainCastleCurrLv = 0;
    bool coinEnoughtFlag = true;

    void initDecoration();
    void resetScollViewPosition();
    void wallUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::Wall); }
    void gardenUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::Garden); }
    void congressHallUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::CongressHall); }
    void knightResidenceUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::KnightResidence); }
    void knightRestaurantUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::KnightRestaurant); }
    void altarUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::Altar); }
    void stableUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::Stable); }
    void utilityRoomUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::UtilityRoom); }
    void mageHallUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::MageHall); }
    void theaterUpgradeBtnTapped() { upgradeTapped(BXConstants::BuildingType::Theater); }
    void autoUpgradeBtnTapped();
    /// Testers' shortcuts: every building up one or ten levels, free and unchecked, with the upgrades' experience.
    void DBUG_Add_All_Level1() { debugRaiseAll(1); }
    void DBUG_Add_All_Level10() { debugRaiseAll(10); }
    void closeBtnTapped();

    void refreshMainCastle();
    void initMainCastle();
    void refreshProgressBar();
    void refreshUpgradeHintText();
    void ShowCrossInfoTip();
    void showUpgradeAnim(BXConstants::BuildingType building);

private:
    /// However the panel closed (its button or the back key), the home shows the castle it left.
    void onDisable() override;
    void backToKnightList();
    /// A tap pays and raises in one step, and further taps wait until the new level has been shown.
    void upgradeTapped(BXConstants::BuildingType building);
    void debugRaiseAll(int levels);
    /// Answers whether the building went up.
    bool upgrade(BXConstants::BuildingType building);
    Sequence IEUpgradeShown();
    Ref<EHDecorationRow> row(BXConstants::BuildingType building) const;
    void showCastleLevel();
};

}  // namespace tw
