#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class CharacterModelController;
class Image;
class Text;

namespace book {
inline constexpr int kFirstRareKnight = 10000001;
/// The summon stone of each named knight, in card order.
inline constexpr int kSummonStones[] = {10068, 10069, 10070, 10071, 10072, 10079, 10074};
/// The stone of a named knight, or 0 for any other id.
int summonStoneOf(int knightId);
/// What a locked card tells the player: where the knight's summon stone comes from.
std::string lockedHint(int knightId);
}  // namespace book

/// One card of the book: a named knight, moving when owned and still when not, or an empty place.
class EHSingleIllustration : public Component {
public:
    int itemId = 0;
    bool isRareKnightOwned = false;
    Ref<CharacterModelController> characterModel;
    Ref<Image> frameImg;
    Ref<Image> careerImg;
    Ref<Text> nameText;
    Ref<Text> hintText;
    Ref<Object> lockState;
    /// [0] a knight's frame, [1] an empty card's frame, [2] an empty card's career place.
    std::vector<Sprite> frameSps;

    void InitHero();
    void initEmpty();
    void BtnTapped();

private:
    void showNamePlate(bool shown);
};

/// The book of the seven named knights.
class EHIllustarionPanel : public Component {
public:
    std::vector<Ref<EHSingleIllustration>> items;
    int rareKnightCount = 7;

    void open();
    void initIllustrationPanel();
    void illustrationBtnTapped();
    void closeBtnTapped();
};

}  // namespace tw
