#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class Image;
class Text;
class EHDispatchExchange;

/// One offer of the exchange: a forge material for an amount of wood, stone or copper.
class EHSingleExchangeItem : public Component {
public:
    Ref<EHDispatchExchange> dispatchExchange;
    int exchangeId = 0;
    int type = 0;
    int materialNum = 100;
    int exchangeNum = 1;

    Ref<Image> materialImg;
    Ref<Text> materialNameText;
    Ref<Text> materialNumText;
    Ref<Image> exchangeImg;
    Ref<Text> echangeNumText;
    Ref<Text> echangeOwnNumText;
    Ref<Text> echangeNameText;

    void initExchangeItem(int id);
    void refreshNumOwned();
    void setMaterialImg();
    void setExchangeImg();
    void showMaterialNotEnought();
    void exchangeBtnTapped();

private:
    void onLoaded() override;
};

/// Turns the mines' raw materials into forge materials, one tab of the "material" table at a time.
class EHDispatchExchange : public Component {
public:
    std::vector<Ref<EHSingleExchangeItem>> exchangeItems;
    int ratio = 1;
    Ref<Text> ratioText;
    Ref<Text> woodNumText;
    Ref<Text> stoneNumText;
    Ref<Text> copperNumText;
    float t = 0;
    int currentTypeIndex = 0;
    std::vector<Ref<Image>> typeBtnImages;
    std::vector<Ref<Button>> typeBtns;

    void initDispatchExchange();
    void initMaterialByType(int tab);
    void materialTypeSelectBtnTapped(int tab);
    void setTypeBtnActived(int tab);
    void refreshMaterialNum();
    void ratioBtnTapped();
    void closeBtnTapped();

private:
    void update() override;
};

}  // namespace tw
