#pragma once

#include <array>
#include <vector>

#include "core/enums.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "town/temples/temple_rules.h"

namespace tw {

class Button;
class Image;
class Text;
class EHSingleCareer;
class EHSkillTemple;
class EHTempleDetail;

/// One temple of the tree: its icon, its lock while a parent is below level 5, and the arrows from its parents.
class EHSingleTemple : public Component {
public:
    using TempleType = temples::TempleType;

    Ref<Image> iconImg;
    Ref<Object> lockImg;
    Ref<Text> levelText;
    /// The six stat temples' icons, by kind.
    std::vector<Sprite> skillSps;
    Ref<EHTempleDetail> templeDetail;
    Ref<EHSkillTemple> skillTemple;
    Ref<Image> arrow1;
    Ref<Image> arrow2;

    TempleType templeType = TempleType::Dodge;
    CareerType careerType = CareerType::Soldier;
    bool enable = false;
    TempleType reqType1 = TempleType::NONE;
    TempleType reqType2 = TempleType::NONE;
    int reqLevel1 = 0;
    int reqLevel2 = 0;
    int skillIndex = 0;

    void initTemple();
    void BtnTapped();
    int getSkillIndexByCareer(int i) const;
    int level() const;
};

/// The box under the tree: what the chosen temple gives now and at its next level, and the button that buys it.
class EHTempleDetail : public Component {
public:
    using TempleType = temples::TempleType;

    Ref<EHSkillTemple> skillTemple;
    Ref<Image> itemImg;
    /// The glow behind the icon that marks a new level.
    Ref<Image> flashImg;
    Ref<Text> levelText;
    Ref<Text> buyPriceText;
    Ref<Object> buyBtn;
    Ref<Image> coinTypeImg;
    /// The elf stone, then the crystal.
    std::array<Sprite, 2> coinsSps;
    Ref<Text> itemName;
    Ref<Text> itemDes;
    Ref<Text> itemNextDes;
    Ref<Text> UpgradeHintText;
    Ref<Object> selectedAnim;

    Ref<EHSingleTemple> templeItem;
    int buyPrice = 0;
    int currlevel = 0;
    int maxlevel = temples::kMaxLevel;

    void showTempleDetail(bool enableBuy);
    void upgradeBtnTapped();
    static std::string getSkilltypeDes(int skill);

private:
    /// Pays and raises the level in one step; answers whether it did.
    bool buy();
    Sequence IEBought();
};

/// The skill temples: a tab for each career and the nine temples of the one shown. What they give lasts for good and
/// reaches every knight of that career in battle.
class EHSkillTemple : public Component {
public:
    std::vector<Ref<EHSingleTemple>> temples;
    /// Tab i stands for career i.
    std::vector<Ref<EHSingleCareer>> careerItems;
    /// Every skill's icon, by skill index.
    std::vector<Sprite> skillIconSps;
    Ref<EHTempleDetail> templeDetail;
    Ref<Text> elfStoneText;
    Ref<Text> crystalText;
    CareerType careerType = CareerType::Soldier;

    void initTemple();
    void refreshBalances();
    void selectCareer(int career);
    /// That career's tree, its first temple shown.
    void showCareer(int career);
    /// The whole opening, on a career.
    void open(int career);
    void closeBtnTapped();
    void infoBtnTapped();
};

}  // namespace tw
