#pragma once

#include <functional>
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "state/record_ref.h"

namespace tw {

class BXBasicProperty;
class BXHeroDetail;
class BXHeroSelect;
class BXPageController;
class EHEquipUpTimes;
class EHForgePanel;
class EHKnightManagePanel;
class EHKnightStar;
class Image;
class ScrollView;
class Text;
struct GDEEquipmentData;

/// Puts a piece of equipment on one slot of one knight, takes it off or swaps it. The panel shows what the slot
/// wears, the free pieces of the slot's kind that suit the knight, and one piece in full beside the knight's totals
/// before and after. Armour, both hands and both stone slots share every step; only the slot's table differs.
///
/// Pieces are never made or lost here but in one case: with the bag full, the piece that comes off is thrown away
/// once the player has agreed to it.
class BXEquipSelect : public Component {
public:
    // The slot, set by the knight detail that opens the panel.
    BXConstants::EquipType _type = BXConstants::EquipType::Armor;
    bool isMasterHand = true;
    bool isSecondStone = false;
    Ref<BXHeroDetail> heroDetail;
    int heroHashcode = 0;
    CareerType careerType = CareerType::Soldier;

    // The piece on show.
    int currEquipId = 0;
    /// Level plus upgrade level.
    int currEquipLv = 0;
    int currEquipUpLv = 0;
    int currEquipType = 0;
    int currEquipFightForce = 0;
    bool isRemoveEquip = false;

    // What the slot wears.
    Ref<Object> equipedItemBtn;
    Ref<Image> equipedItemImg;
    Ref<Image> equipedFrameImg;
    Ref<EHEquipUpTimes> equipedUpTimes;
    Ref<Text> equipedItemName;
    Ref<Text> equipedItemLevel;

    Ref<Object> equipedOrRemoveBtn;
    Ref<Text> equipedItemBtnText;
    Ref<Text> titleText;
    Ref<ScrollView> scrollRect;
    Ref<BXPageController> pageController;
    Ref<Object> emptyEquipPanel;
    Ref<Object> equipDetailPanel;
    Ref<EHForgePanel> forgePanel;
    Ref<BXHeroSelect> heroSelect;
    Ref<EHKnightManagePanel> knightManagePanel;
    Ref<BXHeroDetail> EHHeroDetailPanel;
    std::function<void()> Callback;

    // The piece in full.
    Ref<Image> equipImg;
    Ref<EHEquipUpTimes> equipUpTimes;
    Ref<Text> levelText;
    Ref<Image> frameImg;
    Ref<EHKnightStar> star;
    Ref<Text> equipName;
    Ref<Text> equipHp;
    Ref<Text> equipAtk;
    Ref<Text> equipMp;
    Ref<Text> equipMgDamage;
    Ref<Text> heroHp;
    Ref<Text> heroAtk;
    Ref<Text> heroMp;
    Ref<Text> heroMgDamage;
    Ref<Text> heroHpChanged;
    Ref<Text> heroAtkChanged;
    Ref<Text> heroMpChanged;
    Ref<Text> heroMgDamageChange;
    Ref<Text> heroStatus;
    Ref<Text> heroStatusChanged;
    Ref<Text> suitCareerText;

    static constexpr const char* emptyImgPath = "Sprites/empty";

    void InitEquipSelectPanel();
    void resetScollViewPosition();
    void InitArmorSelectPanel();
    void InitHandheldSelectPanel();
    void InitStoneSelectPanel();
    void equipedItemBtnTapped();
    /// `equipLv` is the shown level.
    void initEquipDetailPanel(int equipId, int equipLv, int equipUpLv, int equipType, bool isEquiped);
    void refeshEmptyEquipPanel(bool state);
    void equipOrRemoveBtnTapped();
    void refreshState();
    std::string getInventoryFullMessage();
    void gotoForgeBtnTapped();
    void closeBtnTapped();
    static std::string getImageName(std::string_view table, int id);
    static std::string getEquipName(std::string_view table, int id);

    // The detail (in its own file).
    void initArmorDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped);
    void initHandheldDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped);
    void initStoneDetailPanel(int equipId, int equipLv, int equipUpLv, bool isEquiped);
    void setEquipDetailPanelEmpty();
    static void setTextColor(Text& text, bool isUp);
    /// A line under the piece's stats for a stone's skill names; other names add nothing.
    void showStoneStaticSkill(const std::string& s);
    void showStoneActiveSkill(const std::string& s);
    static int getInteger(const std::string& text);

    /// The slot record as the data manager reads it (a piece no longer held is cleared first), or none.
    RecordRef<GDEEquipmentData> wornRecord() const;

private:
    void initKindSelectPanel();
    void showWornRow(const GDEEquipmentData& worn);
    void showEmptyWornRow();
    void drawDetail(std::string_view table, const BXBasicProperty& worn, int equipId, int equipLv, int equipUpLv,
                    bool isEquiped);
    const BXBasicProperty& wornBlock() const;
    void refreshLists();
    /// Marks the grid's cell of the piece on show, if it is a free one.
    void markShownPiece();
    void removeWorn();
    void putOnShown();
    void askBeforeLosing(int lostId, int lostUpLv, bool thenPutOn);
    void onDisable() override;
};

}  // namespace tw
