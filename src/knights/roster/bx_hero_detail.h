#pragma once

#include <string>

#include "battle/stats/basic_property.h"

namespace tw {

class BXArmor;
class BXHeroSelect;
class BXMasterHand;
class BXSkillPanelController;
class BXSlaveHand;
class BXStone;
class CharacterModelController;
class EHKnightManagePanel;
class EHRedDotAutoEquip;
class EHKnightStar;
class Image;
class Text;

/// One owned knight in full: figure, name, career, stars, its totals with equipment and relics, its five slots, its
/// power, level and state; auto-equip, leaving the team, firing and closing.
class BXHeroDetail : public BXBasicProperty {
public:
    Ref<Text> heroName;
    Ref<Text> heroCareerText;
    Ref<Image> heroCareerIconImg;
    Ref<Text> heroLevel;
    Ref<Image> heroFrameImg;
    Ref<Text> heroHp;
    Ref<Text> heroAtk;
    Ref<Text> heroMgDamage;
    Ref<Text> heroMp;
    Ref<Text> fightForce;
    Ref<Text> currentStatus;
    Ref<Image> armorImg;
    Ref<Image> masterHandImg;
    Ref<Image> slaveHandImg;
    Ref<Image> stone1Img;
    Ref<Image> stone2Img;
    /// The second stone slot, shown only for a knight that may wear two stones.
    Ref<Object> stone2Button;
    /// The equipment choice that the slots open.
    Ref<Object> equipSelectPanel;
    Ref<Object> removeFromTeamBtn;
    /// Hidden while a ten-knight hire's cards are open.
    Ref<Object> fireFromTeamBtn;
    /// Offered only below five stars, where a star-up can be made.
    Ref<Object> starUpBtn;
    Ref<EHKnightStar> knightStars;
    Ref<CharacterModelController> modelView;
    Ref<BXHeroSelect> heroSelectPanel;
    Ref<EHKnightManagePanel> knightManagePanel;
    /// The auto-equip button's badge: a better or a missing piece is free.
    Ref<EHRedDotAutoEquip> redDotController;
    /// The knight's row of skill icons.
    Ref<BXSkillPanelController> skillPanel;

    int heroId = 0;
    int heroHashcode = 0;
    int heroState = 0;
    CareerType careerType = CareerType::Soldier;
    bool canEquipTwoStones = false;

    // The worn pieces' stat blocks, as the totals counted them; an empty slot's is all zero.
    Ref<BXArmor> _armor;
    Ref<BXMasterHand> _masterHand;
    Ref<BXSlaveHand> _slaveHand;
    Ref<BXStone> _stone1;
    Ref<BXStone> _stone2;

    void InitHeroDetailPanel(int hashcode);
    void autoEquipBtnTapped();
    void removeFromTeamBtnTapped();
    void fireBtnTapped();
    /// Opens the star-up tab of the knights-up hub with this knight chosen.
    void altarBtnTapped();
    void closeBtnTapped();
    void showArmorDetailPanel();
    void showMasterHandheldDetailPanel();
    void showSlaveHandheldDetailPanel();
    void showStone1DetailPanel();
    void showStone2DetailPanel();

    /// A knight of more than three stars, or one of the named knights, is fired only after a question.
    static bool isPrecious(int starNum, int id);

private:
    void fireHero();
    void fireWithDiscarding();
    void refreshNeighbours();
    void openEquipSelect(BXConstants::EquipType type, bool isMasterHand, bool isSecondStone, bool hasCandidates,
                         const BXBasicProperty* worn);
};

}  // namespace tw
