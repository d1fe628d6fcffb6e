#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHeroesSelect;
class BXSingleItem;
class Button;
class EHHeroInfo;
class EHReplaceKnight;
class EHSkillTemple;
class Image;
class Text;

/// A career tab of the replace panel: its icon and name, and a look for the chosen one.
class EHSingleCareer : public Component {
public:
    int career = 0;
    Ref<Image> icon;
    Ref<Text> careerText;
    Ref<Object> selectAnim;
    /// Shown over a new class that is not open yet.
    Ref<Object> lockImg;

    void initCareer();
    void initSelectState();
    void initUnSelectState();
    void selectBtnTapped();
    /// The skill temple's tab: that career's temples, the first one shown.
    void selectSkillTempleBtnTapped();

private:
    Ref<EHReplaceKnight> _replaceKnight;
    Ref<EHSkillTemple> _skillTemple;
};

/// Exchanges a knight of five stars or more for a new five-star knight of a drawn or a chosen career, which keeps the
/// old one's exp, star, wakes and HP, MP, STR and magic gains. The gems, the firing and the new knight are one step,
/// saved at once; the animation after it only shows the new knight.
class EHReplaceKnight : public Component {
public:
    Ref<Object> emptyKnightPanel;
    Ref<Object> trainKnightPanel;
    Ref<BXSingleItem> targetCard;
    Ref<Text> levelText;
    std::vector<Ref<Button>> btns;
    std::vector<Ref<Image>> btnImgs;
    Ref<Text> hintText;
    Ref<Object> careerSelectPanel;
    Ref<Text> priceText;
    std::vector<Ref<EHSingleCareer>> careerItems;
    Ref<Object> getKnightAnim;
    Ref<Object> newKnightPanel;
    Ref<BXSingleItem> newKnightCard;
    Ref<Text> newKnightText;
    Ref<EHHeroInfo> rareHeroInfo;
    Ref<BXHeroesSelect> heroesSelectPanel;

    int traiKnightHashcode = 0;
    int trainKnightStarNum = 0;
    int trainKnightLevel = 0;
    int itemLevel = 0;
    Number itemExp;
    bool isRandomKnight = true;
    CareerType careerType = CareerType::NONE;
    int starUpNum = 0;
    /// The knight the last replace made; 0 before.
    int newKnightHashcode = 0;

    void replaceBtnTapped();
    void initKnightPanel();
    void ReplaceRandomBtnTapped();
    void ReplaceCareerBtnTapped();
    void selectCareer(int type);
    void chooseKnightToReplaceBtnTapped();
    void chooseKnightToReplace(int heroHashcode);
    void startReplaceBtnTapped();
    void closeBtnTapped();
    void closeNewKnightBtnTapped();
    int price() const;

private:
    void onEnable() override;
    void resetCareerDraw();
    bool holding() const;
    /// Everything is tested again here: a box may have been answered after the stock or the knight changed.
    void replaceNow(bool discardOverflow);
    Sequence IEGet5StarKnight();
};

}  // namespace tw
