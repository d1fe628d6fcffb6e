#pragma once

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHero;
class EHKnightStar;
class Image;
class Text;

/// One of the tavern's nine candidate cards: bust, career, stars, level, name, fight force, and the hired mark. The
/// price is the preview's to show.
class EHSingleHireItem : public Component {
public:
    int employerIndex = 0;
    Ref<Image> cardImg;
    Ref<Image> EmployerIcon;
    Ref<Image> careerImg;
    Ref<Text> employerNameText;
    Ref<Text> employerLvText;
    Ref<Text> fightForceText;
    Ref<Object> powerChip;
    Ref<Object> HiredGo;
    Ref<Object> select;
    Ref<EHKnightStar> knightStars;

    int employerID = 0;
    int employerLv = 0;
    Number employerExp;

    void updateEmployer();
    /// The card's tap: previews its candidate in the tavern.
    void hireBtnTapped();

private:
    void wake() override;
    Ref<BXHero> _hero;
};

}  // namespace tw
