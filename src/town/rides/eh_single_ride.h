#pragma once

#include <vector>

#include "core/number.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "town/rides/ride_rules.h"

namespace tw {

class BXLevelSelect;
class EHCountDown;
class EHElfItemDetail;
class EHRidePanel;
class Image;
class Text;

/// A ride's card. In the elf-stone store it sells the ride and its upgrades; in the ride panel it spends coins to move
/// the best passed level forward, never beyond the best level ever reached, and then cools down.
class EHSingleRide : public Component {
public:
    using RideType = rides::RideType;

    RideType type = RideType::ride1;
    bool isSold = false;
    int itemUpLv = 0;
    int basicLv = 0;
    int itemAddPerLv = rides::kItemAddPerLv;
    int maxUpLevel = rides::kMaxUpLevel;
    Number buyPrice;
    Number coinNum;

    Ref<Image> img;
    std::vector<Sprite> iconSps;
    Ref<Text> nameText;
    Ref<Text> buyPriceText;
    Ref<Object> lockText;
    Ref<Text> passLvText;
    Ref<Text> coinText;
    Ref<Text> rideLvText;
    Ref<Object> passBtn;
    Ref<Object> cdTrans;
    Ref<EHCountDown> countDown;
    Ref<EHRidePanel> ridePanel;
    Ref<BXLevelSelect> levelSelect;
    Ref<EHElfItemDetail> elfstoneItemDetail;

    void initRide();
    void initRideUse();
    static Number getUpLvPrice(const Number& price, int Lv) { return rides::upLvPrice(price, Lv); }
    /// The price of the next purchase or upgrade.
    Number nextPrice() const { return getUpLvPrice(buyPrice, itemUpLv + 1); }
    int skipLevels() const { return isSold ? rides::skip(basicLv, itemUpLv, itemAddPerLv) : 0; }
    void BtnTapped();
    /// Charges and grants together; answers whether it did.
    bool buyBtnTapped();
    void useBtnTapped();

private:
    void update() override;
    void readRecord();
    /// Takes the coins, starts the cool-down and moves the best passed level to `level`.
    void ride(int level);
};

/// The panel that the level select drops in: the three rides and the block of levels the player stands in.
class EHRidePanel : public Component {
public:
    Ref<Text> levelText;
    std::vector<Ref<EHSingleRide>> rideItems;

    void initRidePanel();
    void closeBtnTapped();
};

}  // namespace tw
