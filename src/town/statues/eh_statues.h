#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class EHElfStorePanel;
class EHStatueDetail;
class EHStatueSelect;
class Image;
class Text;

/// One statue of the dimension altar. The big one (index 0) sets how high the nine small ones may rise; a small one
/// is activated once, in its normal or special form, and then raised a level at a time by chance. Each activation and
/// level adds to the all-buff percent that scales every relic bonus.
class EHSingleStatue : public Component {
public:
    Ref<Image> frameImg;
    /// Locked, normal, special.
    std::vector<Sprite> frameSps;
    Ref<Image> statueImg;
    std::vector<Sprite> statueSps;
    /// Tints by tens of levels.
    std::vector<Color> colors;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Object> lockImg;
    Ref<EHStatueDetail> detailPanel;
    Ref<EHElfStorePanel> elfStorePanel;
    Ref<EHStatueSelect> statueSelectPanel;

    int index = 0;
    bool unlockState = false;
    bool specialStatue = false;
    int upLv = 0;
    int basicPercent = 0;
    int addPercent = 0;
    int maxLv = 0;

    void initStatue();
    void statueBtnTapped();
    void bigStatueBtnTapped();
    bool checkSmallStatueMaxLv() const;
    /// The name of the statue with `typeText` in its place.
    std::string nameFormat(const std::string& typeText) const;

private:
    void refreshStore();
};

/// The level-up box of an activated small statue.
class EHStatueDetail : public Component {
public:
    Ref<Text> levelText;
    Ref<Text> buyPriceText;
    Ref<Text> itemName;
    Ref<Image> itemImg;
    Ref<Text> itemDes;
    Ref<Object> buyBtn;
    Ref<EHElfStorePanel> storePanel;
    Ref<Text> UpgradeText;
    Ref<Text> UpgradeHintText;

    Ref<EHSingleStatue> statueItem;
    int buyPrice = 0;
    float prob = 0.95f;

    void initStoreItemDetail();
    void buyBtnTapped();
    void closeBtnTapped();
};

/// The activation box of a small statue at level 0: the normal form is likelier, the special one gives twice as much.
class EHStatueSelect : public Component {
public:
    Ref<Text> nameText1;
    Ref<Text> nameText2;
    Ref<Text> effectText1;
    Ref<Text> effectText2;
    Ref<Text> priceText1;
    Ref<Text> priceText2;
    Ref<EHElfStorePanel> elfStorePanel;

    Ref<EHSingleStatue> statueItem;
    int price = 1;
    bool isProcessing = false;

    void initSelect();
    void activeBtnLeftTapped() { activate(false); }
    void activeBtnRightTapped() { activate(true); }
    void closeBtnTapped();

private:
    void activate(bool special);
};

}  // namespace tw
