#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class Image;
class Text;
class BXSingleEquipItem;
class EHStoreItemDetail;

/// The goods store: twelve goods drawn each day from the item tables (four pieces of equipment for gems, four potions
/// and four material packs for coins), drawn again for gems, and a coin page that changes gems into coins or medals.
class EHStorePanel : public Component {
public:
    std::vector<Ref<BXSingleEquipItem>> storeItems;
    Ref<Text> cdTimeText;
    Ref<EHStoreItemDetail> storeItemDetail;
    Ref<Object> getRandomEquipBtn;
    Ref<Object> randomEquipTaken;
    /// A card off the shelves that holds the piece an advert gave, for its detail.
    Ref<BXSingleEquipItem> randomEquipCard;
    Ref<Object> CoinStorePanel;
    Ref<Object> ItemStorePanel;
    Ref<Image> itemStoreTab;
    Ref<Image> coinStoreTab;
    Ref<Text> gem10coinNumText;
    Ref<Text> gem100coinNumText;
    Ref<Text> gem1000coinNumText;

    BXConstants::ForgeType goodsType = BXConstants::ForgeType::Armor;
    bool refreshFlag = false;
    Number gem10coinNum;
    Number gem100coinNum;
    Number gem1000coinNum;

    /// The home's store tab: shows the panel and fills it.
    void open();
    void initStorePanel();
    void showGoods();
    void updateGoods();
    /// Draws twelve new goods and stores them; it writes no day stamp.
    void refreshGoods();
    void saveCurrentRefreshTime();
    void refreshGoodsSuccess();
    void refreshByGemBtnTapped();
    /// New goods for a watched advert; the reward comes back as `refreshGoodsSuccess`.
    void refreshByAdsBtnTapped();
    /// A free piece of equipment once a day for a watched advert; the reward comes back as `giveRandomEquip`.
    void getRandomEquipBtnTapped();
    /// Puts one random piece into a bag with room, stamps the day and shows the piece.
    void giveRandomEquip();
    void chooseAGoodToSell(int goodIndex);
    int getEquipGoodId(const std::string& fileName);
    int getPotionGoodId();
    int getMaterialId();
    static bool checkMaterialCanSell(const std::string& id);
    bool checkLastGetEquipTime();
    void refeshRandomEquipBtnState();
    void ToItemStorePanel();
    void ToCoinStorePanel();
    /// "spend%get%type": type 1 changes gems into coins, type 2 into medals.
    void CoinItemBtnTapped(const std::string& info);
    void exchangeForCoin(int gem, const Number& coin);
    void getCoin(const Number& num);
    void exchangeForMedal(int gem, int medal);
    void closeBtnTapped();

    /// The question whether to go to the in-app store, asked when the gems run short.
    static void goToStore();
    /// What a purchase shows while the store holds its taps.
    Sequence IEPurchaseShown();

private:
    void onLoaded() override;
    void update() override;
    void selectPage(bool goods);
};

}  // namespace tw
