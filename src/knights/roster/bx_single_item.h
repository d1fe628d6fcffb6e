#pragma once

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class EHKnightGemController;
class EHKnightStar;
class EHKnightWakeNum;
class Image;
class Text;
struct GDEHeroData;

/// A knight's cell in a list: frame by star, bust, career, level, name, fight force and stars. A tap does what the
/// feature that opened the list asks of it (`BXGameManager::knightSelectType`).
class BXSingleItem : public Component {
public:
    Ref<Image> frameImg;
    Ref<Image> frameBgImg;
    Ref<Image> EmployerIcon;
    Ref<Image> careerImg;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Text> fightForceText;
    Ref<EHKnightStar> knightStars;
    Ref<Object> select;
    Ref<EHKnightWakeNum> knightWakeNum;
    Ref<EHKnightGemController> knightPromoteNum;

    int itemId = 0;
    int itemHashcode = 0;

    /// The face of battle and fodder lists: bust and career icon.
    void InitBattleHero(const GDEHeroData& hero);
    void BtnTapped();
    void SetSelectUI_SelectMode(bool shown);
};

}  // namespace tw
