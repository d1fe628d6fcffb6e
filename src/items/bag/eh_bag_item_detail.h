#pragma once

#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class BXBasicProperty;
class BXSingleItem;
class CommitGuard;
class BXHeroesSelect;
class EHBagPanel;
class EHEquipUpTimes;
class EHSingleBagItem;
class Image;
class Text;

/// One bag stack in full over the bag: picture, stars, kind, level, stats with the relic bonus, careers that may wear
/// it, and its price; sells one piece or the whole stack. The bag's quick sale comes through here too.
class EHBagItemDetail : public Component {
public:
    BXConstants::BagItemsType type = BXConstants::BagItemsType::Handheld;
    /// Kind of the worn piece shown, and the knight's equipment cell that holds it.
    BXConstants::ItemsType equipType = BXConstants::ItemsType::Armor;
    Ref<BXSingleItem> equipItem;
    Ref<EHSingleBagItem> bagItem;

    Ref<Text> itemName;
    Ref<Text> itemType;
    Ref<Image> itemImg;
    Ref<Text> itemDes;
    Ref<Text> levelText;
    Ref<EHEquipUpTimes> itemUpTimes;
    Ref<Image> frameImg;
    Ref<Object> statusPanel;
    Ref<Text> itemHp;
    Ref<Text> itemAtk;
    Ref<Text> itemMp;
    Ref<Text> itemMgDamage;
    Ref<Text> sellOneText;
    Ref<Text> sellOneTitleText;
    Ref<Object> sellOnePrice;
    Ref<Text> sellAllText;
    Ref<Object> sellOneBtn;
    Ref<Object> sellAllBtn;
    Ref<Text> suitCareerText;
    Ref<Object> subText;
    /// The description's box, and the window, which is shorter for a stack without stats.
    Ref<Object> desBox;
    Ref<Object> window;
    Ref<Object> star;
    Ref<Text> Name;
    Ref<EHBagPanel> bagPanel;
    // Summon and awake stones.
    Ref<Object> summonBtn;
    Ref<Object> resolveBtn;
    Ref<Object> rareHeroInfoPanel;
    Ref<Object> getKnightAnim;

    Number sellPrice;
    /// Spark pieces per awake stone, by grade.
    std::vector<int> awakeStoneNum;
    bool isProccessingSummon = false;

    // Using a potion from the bag on a knight.
    Ref<Object> useBtn;
    Ref<BXHeroesSelect> heroesSelectPanel;
    bool canUseInGame = false;
    std::string specialStr;
    std::string potionFuncionName;
    int param = 0;
    /// Scratch stat blocks for the gain shown before the use.
    Ref<BXBasicProperty> originTrainHero;
    Ref<BXBasicProperty> afterTrainHero;

    void parseSpecialStr();
    /// The use button is offered for potions that are not drunk in battle.
    void refreshhUseBtnState();
    void useBtnTapped();
    void showHeroesSelectPanel();
    /// The picker's answer: asks before the potion is used on that knight.
    void useOnePotionBtnTapped(int heroHashcode, const std::string& knightName);
    Number getKnightDataAddNumByUsePowerUpStone(int heroHashcode);
    void usePotionToStrenthenHero(int heroHashcode);

    void initBagItemDetail();
    /// A piece a knight wears: what it is and gives, with nothing to sell or use.
    void initEquipItemDetail();
    static Number getSellPriceBySellPrice(const Number& buyPri);
    void refreshBtnStates();
    void sellOneBtnTapped();
    void sellAllBtnTapped();
    void quickSellAllBtnTapped();
    void closeBtnTapped();
    void closeWithNoAnim();

    /// Clears an owned flag whose knight has left the roster, so that its stone summons again.
    void checkRareKnightOwnState();
    void summonBtnTapped();
    /// The summon show for a knight id, without a check or a cost.
    void getRareKnigts(int rareKnightId);
    void resolveBtnTapped();
    /// The preview's close: a summon that used up the stack closes the popup too.
    void closeSummonPreview();

private:
    void fillEquipment(BXConstants::BagItemsType kind, int id, int level, int upLv);
    void fillConsumable(BXConstants::BagItemsType kind, int id, int level);
    void noSaleCheck();
    void setSellOneOffered(bool offered);
    void showNameAndStars();
    void fitToContent();
    void removeFromStore(int count);
    bool sellable() const;
    /// Sells `count` of the stack for `total` through `guard`, which then holds the popup a moment, and says what it
    /// paid.
    void sell(const Ref<CommitGuard>& guard, int count, const Number& total);
    /// The texts and buttons of summon and awake stones.
    void fillStoneActions(int id);
    Sequence IESummon(int knightId, int stoneId);
    void onLoaded() override;
    void onDisable() override;
};

}  // namespace tw
