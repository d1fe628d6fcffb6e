#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"
#include "items/upgrade/upgrade_rules.h"

namespace tw {

class Button;
class Image;
class Text;
class EHEquipUpTimes;
class BXSingleItem;
class EHEquipUpPanel;
class EquipUpResult;

/// One slot of the upgrade: the main piece or one of the two pieces it consumes.
class EHSingEquipUp : public Component {
public:
    int itemId = 0;
    int itemLevel = 0;
    int itemUpLv = 0;
    Ref<Image> itemImg;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<EHEquipUpTimes> equipUpTimes;
    Ref<EHEquipUpPanel> equipUpPanel;
    bool isMainEquip = false;
    int currEquipIndex = 0;

    void initEquip(int id, int level, int upLv);
    void initEmpty(bool mainEquip);
    void EquipSelectBtnTapped();
    void EquipSelectAutoBtnTapped();
    upgrade::SlotPiece piece() const { return {itemId, itemLevel, itemUpLv}; }
};

/// The pieces that the slot being filled may take.
class EquipUpSelect : public Component {
public:
    BXConstants::ForgeType type = BXConstants::ForgeType::Handheld;
    std::vector<Ref<BXSingleItem>> items;
    Ref<EHEquipUpPanel> equipUpPanel;
    Ref<Object> emptyEquipPanel;
    int itemsCount = 0;

    void initEquipSelect();
    void refeshEmptyEquipPanel(bool state);
    /// Taps the first candidate as the player would, as the auto fill takes it; false when there is none.
    bool tapFirst();
    void closeBtnTapped();
};

/// The forge's second tab: raises one piece's upgrade level by consuming two pieces of the same kind and shown level,
/// for essence and coins.
class EHEquipUpPanel : public Component {
public:
    std::vector<Ref<Image>> typeBtnImages;
    std::vector<Ref<Button>> typeBtns;
    Ref<EHSingEquipUp> equipMain;
    Ref<EHSingEquipUp> equipConsumed1;
    Ref<EHSingEquipUp> equipConsumed2;
    Ref<EquipUpResult> equipUpResult;
    Ref<EquipUpSelect> equipUpSelect;
    Ref<Text> essenceText;
    Ref<Text> coinText;
    Ref<Text> essenceOwnedText;
    Ref<Object> forgeAnimPanel;
    Ref<Object> forgeAnim;

    BXConstants::ForgeType type = BXConstants::ForgeType::Armor;
    int currSelectEquipIndex = 0;
    int priceEssence = 0;
    Number priceCoin;

    void initEquipUpPanel();
    void forgeHandheldBtnTapped() { openKind(BXConstants::ForgeType::Handheld, 0); }
    void forgeArmorBtnTapped() { openKind(BXConstants::ForgeType::Armor, 1); }
    void forgeStoneBtnTapped() { openKind(BXConstants::ForgeType::Stone, 2); }
    void setTypeBtnActived(int index);
    void resetAllEquip();
    void refreshPrice();
    void rerfeshEssenceOwned();
    void chooseAnEquip(int itemId, int itemLevel, int itemUpLv, int type);
    void startForgeBtnTapped();
    bool checkBagUpToMaxNum(bool isTen) const;
    void infoBtnTapped();
    void autoAddBtnTapped();
    /// Whether an upgrade or an auto fill is running; slots, tabs and buttons wait for it.
    bool busy() const { return _upgrading || _autoFilling; }
    std::array<upgrade::SlotPiece, 3> slots() const;
    EHSingEquipUp& slot(int index) const;

private:
    void openKind(BXConstants::ForgeType kind, int index);
    void applyUpgrade(BXConstants::ForgeType kind, std::array<upgrade::SlotPiece, 3> pieces, int essence, Number coins);
    Sequence IEStartForge(BXConstants::ForgeType kind, int id, int upLv);
    Sequence IEAutoAddEquip();
    void onDisable() override;

    bool _upgrading = false;
    bool _autoFilling = false;
};

/// Unworn stacks of a kind, in record order, as the upgrade lists them.
std::vector<upgrade::Stack> unwornStacks(BXConstants::ForgeType kind);

}  // namespace tw
