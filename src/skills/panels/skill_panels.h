#pragma once

#include <string>
#include <vector>

#include "core/number.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXBasicProperty;
class BXBattleUnit;
class BXSkillDetailController;
class Image;
class Text;

/// The skill ids: career x 3 + slot, and the basic attack.
namespace skill_ids {
inline constexpr int kAttack = 99;
inline constexpr int kPerCareer = 3;
/// The id of a skill's name; an unknown name gives the first skill.
int idOfName(const std::string& name);
bool isMagic(int id);
/// The named knights, who show a gilded set of skill icons and names.
bool isRareKnight(int heroId);
}  // namespace skill_ids

/// A knight's row of skill icons, by slot; its control opens the detail of every skill shown.
class BXSkillPanelController : public Component {
public:
    std::vector<Ref<Image>> skillImgs;
    std::vector<std::string> skillNames;
    std::vector<int> skillIds;
    std::vector<Sprite> allSkillsSprites;
    Ref<BXSkillDetailController> skillDetailController;
    Ref<BXBasicProperty> _hero;
    int currheroId = 0;

    void initSkillPanel(const std::vector<std::string>& skills, Ref<BXBasicProperty> hero, int heroId);
    void addSkill(int skillIndex, const std::string& skill, Ref<BXBasicProperty> hero, int heroId);
    void showSkillsDetailPanel();
    void showSkillsDetail(const std::vector<int>& ids, const std::vector<std::string>& names, Ref<BXBasicProperty> hero,
                          int heroId);

private:
    void wake() override;
};

/// One slot for each skill: icon, name with its kind, MP cost, and the description with the skill's value (base and
/// temple bonus) and what that value comes to for this knight.
class BXSkillDetailController : public Component {
public:
    std::vector<Ref<Image>> skillImgs;
    std::vector<Ref<Image>> panelBgs_Img;
    std::vector<Ref<Text>> skillNameTexts;
    std::vector<Ref<Text>> skillMpConsumeTexts;
    std::vector<Ref<Text>> skillTexts;
    /// A slot that the knight's stars have not opened: a padlock and the stars it needs, on the empty backing.
    std::vector<Ref<Object>> lockImgs;
    std::vector<Ref<Text>> lockTexts;
    std::vector<Sprite> allSkillsSprites;
    /// [0] an empty slot, [1] a filled one.
    std::vector<Sprite> panelBgs;
    bool isBattle = false;
    /// Base value and gain per temple level of each skill, in percent points, by id.
    // By skill id, the values the skills themselves use, the Pugilist's three included.
    std::vector<int> skillOriginBuffs = {60,  30,  150, 100, 75, 250, 100, 80,  80, 50, 200, 100, 180, 30,  50, 150, 60,
                                         100, 100, 300, 120, 40, 150, 60,  200, 50, 50, 200, 300, 200, 250, 30, 200};
    std::vector<int> skillBuffs = {-5, 5,  20, 10, 10, 15, 10, 5,  10, 10, 20, 15, 10, 3,  5, 10, 3,
                                   10, 10, 20, 7,  2,  10, 3,  20, 5,  5,  15, 20, 10, 10, 5, 15};

    void initSkillDetailPanel(const std::vector<int>& skills, const std::vector<std::string>& names,
                              Ref<BXBasicProperty> hero, int heroId);
    void addSkill(int skillIndex, int skill, const std::string& n, int mpConsume, const BXBasicProperty* hero,
                  int heroId);
    void addSkill(int skillIndex, int skill, const std::string& n, int mpConsume, const BXBattleUnit& hero, int heroId);
    void _addSkill(int skillIndex, int skill, const std::string& n, int mpConsume, int heroId);
    static std::string getSkilltypeDes(int skill);
    static std::string getExtraSkillDesVal(int skill, const BXBasicProperty* hero);
    static std::string getExtraSkillDesVal(int skill, const BXBattleUnit& hero);
    static std::string getValDes(const Number& val);
    /// The description's value: the total, then the temple's part in green once the temple has a level.
    std::string skillValueText(int skill) const;
    void showSkillDetailPanel();
    void closeBtnTapped();

private:
    void wake() override;
    static std::string extraValue(int skill, const Number& str, const Number& mgDamage, int mgRate);
};

}  // namespace tw
