#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "items/forge/forge_rules.h"

namespace tw {

class BXEquipSelect;
class EHBagPanel;
class Button;
class Image;
class Text;
class EHKnightStar;
class EHForgeMaterial;
class EHForgeSuccess;
class EHForgeTenSuccess;

/// The forge: its level and exp bar, the offer that buys the rest of a level, and the four kinds that open a recipe.
class EHForgePanel : public Component {
public:
    Ref<Text> forgeLevel;
    Ref<Text> forgeTitleText;
    Ref<Text> forgeUpgradeCoinNum;
    Ref<Text> forgeUpgradeGemNum;
    Ref<Object> forgeUpgradePanel;
    Ref<EHForgeMaterial> forgeMaterialLayer;
    std::vector<Ref<Image>> typeBtnImages;
    std::vector<Ref<Button>> typeBtns;
    Ref<Text> expText;
    Ref<Object> expForeImg;
    Ref<Object> CrossInfo;
    Ref<Text> CrossInfoText;
    Ref<Object> CrossInfoButton;
    Ref<Object> salePanel;
    /// The two tabs: 0 the forge, 1 the equipment upgrade.
    std::vector<Ref<Image>> tabs;
    std::vector<Ref<Object>> tabPanels;
    std::vector<Ref<Button>> btns;
    /// The equipment choice that opened the forge, redrawn when it closes so that new pieces are offered.
    Ref<BXEquipSelect> equipSelect;
    /// The bag under the forge, redrawn when the forge goes; the home's bag when not set.
    Ref<EHBagPanel> bagPanel;
    int forgeLv = 1;
    int forgeUpgradeCoin = 0;
    int forgeUpgradeGem = 0;
    float EVERY_LEVEL_UP_TIME = 0.5f;

    /// The home's forge tab and building.
    void open();
    void initForgePanel();
    /// Opens the first kind whose top recipe the materials complete, else the handheld recipes.
    void forgeMaterialEnoughBtnTapped();
    void forgeHandheldBtnTapped() { openKind(BXConstants::ForgeType::Handheld, "ForgeWeapon", 0); }
    void forgeArmorBtnTapped() { openKind(BXConstants::ForgeType::Armor, "ForgeAmor", 1); }
    void forgeStoneBtnTapped() { openKind(BXConstants::ForgeType::Stone, "ForgeRing", 2); }
    void forgePotionBtnTapped() { openKind(BXConstants::ForgeType::Potion, "ForgePotion", 3); }
    void setTypeBtnActived(int index);
    void tap1BtnTapped();
    void tap2BtnTapped();
    void refreshBtns(int index);
    void upgradeBtnTapped();
    void infoBtnTapped();
    void infoBtn2Tapped();
    /// The material button: the daily sale.
    void GetMaterial();
    void closeBtnTapped();
    void refreshProgressBar(int exp, int nextLvExp);
    /// Animates the bar after exp was added, from the level shown before.
    void addExpAnim();

private:
    void openKind(BXConstants::ForgeType kind, const char* titleKey, int index);
    void buyLevel();
    void ShowCrossInfoTip();
    /// The forge's lesson, once, at the first opening.
    void checkTut();
    Sequence IEAddExpAnim(bool levelGained, bool wasTop, float to);
    void onDisable() override;
};

/// One kind's recipe at a chosen level: the materials needed and owned, and forging.
class EHForgeMaterial : public Component {
public:
    BXConstants::ForgeType forgeType = BXConstants::ForgeType::Handheld;
    int forgeMaxLevel = 1;
    int forgeLevel = 1;
    Ref<Text> forgeMaxLevelText;
    Ref<Text> forgeLevelText;
    std::vector<Ref<Object>> materialSlots;
    Ref<EHForgeSuccess> forgeSuccessLayer;
    Ref<EHForgeTenSuccess> forgeTenSuccessLayer;
    Ref<EHForgePanel> forgePanel;
    Ref<Object> forgeAnimPanel;
    Ref<Object> forgeAnim;
    bool isProcessForge = false;

    void initForgeMaterialPanel();
    void forgeLevelReduceBtnTapped();
    void forgeLevelAddBtnTapped();
    void produceBtnTapped();
    void produceTenBtnTapped();
    void material1HintTapped() { createMaterialDropHint(0); }
    void material2HintTapped() { createMaterialDropHint(1); }
    void material3HintTapped() { createMaterialDropHint(2); }
    void material4HintTapped() { createMaterialDropHint(3); }
    /// Opens the bag over the forge on its handheld page, to make room.
    void showBagBtnPanel();

    bool checkMaterialEnough(bool isTen);
    int checkRepeatForgeNum(bool isTen);
    bool checkBagUpToMaxNum(bool isTen);
    void updateMaterialState();
    const std::vector<forge::MaterialNeed>& needs() const { return _needs; }

private:
    void setMaterialReq();
    void createMaterialDropHint(int slot);
    void consumeMaterial(int times, int sign);
    /// Pays the materials, draws and stores the piece and pays exp and essence; false with nothing changed when the
    /// level holds no candidate.
    bool forgeOne();
    bool forgeTen();
    /// Whether the forge may start: materials first, then the bag's room.
    bool mayForge(bool isTen);
    Sequence IEForgeOneAnim(int essenceGain);
    Sequence IEForgeTenAnim(int essenceGain);
    Sequence IEHammer(float seconds);

    std::vector<forge::MaterialNeed> _needs;
};

/// What a single forge gave: the piece, its stats, forging again, and the rarity upgrade of a fresh piece.
class EHForgeSuccess : public Component {
public:
    BXConstants::ForgeType forgeType = BXConstants::ForgeType::Handheld;
    int forgeLevel = 1;
    int forgeItemId = 0;
    int forgeItemType = 0;
    int nextUpgradeId = 0;
    int itemRarity = 1;
    Ref<Text> forgeNameText;
    Ref<Image> forgeImg;
    Ref<Image> frameImg;
    Ref<Text> forgeHp;
    Ref<Text> forgeAtk;
    Ref<Text> forgeMp;
    Ref<Text> forgeMgDamage;
    Ref<Text> levelText;
    Ref<Text> forgeDesText;
    Ref<Text> suitCareerText;
    Ref<Object> statusPanel;
    Ref<Object> repeatForgeBtn;
    Ref<Text> repeatForgeText;
    Ref<Object> upgradeBtn;
    Ref<Text> upgradePriceText;
    Ref<EHKnightStar> star;
    Ref<EHForgeMaterial> forgeMaterial;
    /// The ten-forge grid and its cell when the panel shows one of its pieces, so an upgrade redraws the cell.
    Ref<EHForgeTenSuccess> tenResult;
    int tenCell = -1;

    /// Draws one piece of `forgeType` at `forgeLevel` and stores it; false when the tables hold no candidate.
    bool forgeAPiece();
    void showRepeatForgeBtn(bool state, int num);
    void initEquipPanel(BXConstants::ForgeType kind, int equipId);
    void initPotionPanel(int id);
    void repeatForgeBtnTapped();
    void upgradeBtnTapped();
    void closeBtnTapped();

private:
    void refreshUpgradeBtnState(bool state, int rarity);
    void upgrade();
};

/// What a ten-forge gave: ten cards, each opening its detail, and the quick sale of the commonest ones.
class EHForgeTenSuccess : public Component {
public:
    /// One card of the grid.
    struct Card {
        BXConstants::ForgeType kind = BXConstants::ForgeType::Handheld;
        int itemId = 0;
        int itemRarity = 1;
        int sellPrice = 0;
        bool sold = false;
    };

    BXConstants::ForgeType forgeType = BXConstants::ForgeType::Handheld;
    int forgeLevel = 1;
    std::vector<Ref<Object>> items;
    Ref<EHForgeSuccess> forgeSuccess;
    Ref<Object> quickSellBtn;
    Ref<Text> quickSellPrice;

    /// Draws and stores ten pieces; false with nothing stored when the level holds no candidate.
    bool forgeTenPieces();
    void showCards();
    void itemTapped(int index);
    void quickSellRarity1Items();
    void closeBtnTapped();
    /// A card's piece after a rarity upgrade in its detail.
    void replaceCard(int index, int itemId);
    const std::vector<Card>& cards() const { return _cards; }

private:
    void fillCard(int index);
    int quickSellTotal() const;

    std::vector<Card> _cards;
};

}  // namespace tw
