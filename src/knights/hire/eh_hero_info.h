#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/stats/basic_property.h"
#include "core/number.h"

namespace tw {

class BXHero;
class CharacterModelController;
class EHHirePanel;
class EHKnightStar;
class Image;
class Text;
struct GDEHeroData;

/// Grows a knight's shown stats from its id, star-ups, exp, wakes and the HP, MP, STR and magic gains; returns its
/// coin price. The relics are added last, unless the caller adds them to a total of its own.
Number growKnight(BXBasicProperty& hero, int id, int starUps, const Number& exp, int wakeNum,
                  const std::array<Number, 4>& gains, bool withRelics = true);
/// The HP, MP, STR and magic that potions have added to an owned knight, as `growKnight` takes them.
std::array<Number, 4> potionGainsOf(const GDEHeroData& hero);

/// Previews a knight from a few inputs (id, base star, exp, or an owned knight's hash code) and turns the previewed
/// knight into an owned one. The commits read what the preview filled, so a preview always comes first.
class BXSkillPanelController;

class EHHeroInfo : public BXBasicProperty {
public:
    int currentSelectHeroId = 0;
    int currentSelectHeroLv = 1;
    Number currentSelectHeroExp;
    int currentSelectHeroHashCode = 0;
    int currentSelectHeroStarUpNum = 0;
    int currentSelectHeroWakeUpNum = 0;

    Ref<Text> heroName;
    Ref<Text> heroLevel;
    Ref<Text> heroHp;
    Ref<Text> heroAtk;
    Ref<Text> heroMp;
    Ref<Text> heroMgDamage;
    Ref<Text> heroCareerText;
    Ref<Text> fightForce;
    Ref<Text> goldText;
    Ref<Text> skillsText;
    Ref<Image> frameImg;
    Ref<Image> heroCareerIconImg;
    Ref<EHKnightStar> knightStars;
    /// The candidate's row of skill icons.
    Ref<BXSkillPanelController> skillPanel;
    Ref<CharacterModelController> modelView;
    Ref<EHHirePanel> rtHirePanel;

    std::vector<std::string> skills;
    Number fightForceVal;
    Number buyprice_gold;
    int buyprice_gem = 0;

    /// The arguments are kept for its callers; the owned record, or none, supplies wake and gains.
    void initHeroInfoPanel(int wakeNum = 0, const std::string& n_hpPotionAdd = "0",
                           const std::string& n_mpPotionAdd = "0", const std::string& n_strPotionAdd = "0",
                           const std::string& n_mgDamagePotionAdd = "0");
    void initDataEmpty() override;
    /// Stores the previewed knight for nothing: rewards and single hires. Returns its hash code.
    int getRareKnigts();
    /// Stores the previewed diamond knight with its star-ups. Returns its hash code.
    int getDiaKnigts(int upStarNum);
    /// Stores the previewed knight in place of a replaced one, with the star-ups of `currentSelectHeroStarUpNum`, the
    /// old wakes and HP, MP, STR and magic gains (the DEF gain starts at zero); counts no hire. Returns its hash code.
    int getRareReplaceKnigts(int wakeNum, const std::string& n_hpPotionAdd, const std::string& n_mpPotionAdd,
                             const std::string& n_strPotionAdd, const std::string& n_mgDamagePotionAdd);
    /// The tavern's paid hire of the previewed slot candidate.
    void hireBtnTapped();
    void closeBtnTapped();

    /// Whether the roster has room, the price can be paid, and what the player is told when not; empty when it can.
    std::string hireRefusal() const;

private:
    void wake() override;
    void setHero(const std::string& hp, const std::string& mp, const std::string& str, const std::string& mg);
    int commitKnight(int starUps);
    void countHire();

    Ref<BXHero> _hero;
};

}  // namespace tw
