#pragma once

#include <vector>

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHero;
class BXHeroesSelect;
class BXSingleItem;
class EHTrainPageController;
class Image;
class Text;

/// The train tab: a target knight, up to eight fodder knights, and a price in coins; training pays, adds the fodder's
/// exp to the target, consumes the fodder, then runs the exp bar through every level gained and shows the stats
/// before and after.
class EHTrainPanel : public Component {
public:
    Ref<Object> emptyKnightPanel;
    Ref<Object> trainKnightPanel;
    Ref<BXSingleItem> targetCard;
    Ref<Text> levelText;
    Ref<Text> expText;
    Ref<Object> expForeImg;
    Ref<Text> trainExpText;
    Ref<Text> trainPriceText;
    Ref<Image> trainBtnImg;
    std::vector<Ref<Object>> afterproperties;
    Ref<Text> hp1, mp1, atk1, mgDmg1;
    Ref<Text> hp2, mp2, atk2, mgDmg2;
    Ref<Text> FightingNum;
    Ref<BXHero> originTrainHero;
    Ref<BXHero> afterTrainHero;
    Ref<EHTrainPageController> pageController;
    Ref<BXHeroesSelect> heroesSelectPanel;
    float EVERY_LEVEL_UP_TIME = 0.5f;

    int traiKnightHashcode = 0;
    int trainHeroHashcode = 0;
    int trainKnightStarNum = 0;
    int trainKnightLevel = 0;
    int itemLevel = 0;
    Number itemExp;
    int trainPrice = 0;
    Number originPower;
    Number afterTrainPower;
    bool heroDataNeedUpdate = false;

    void initTrainPanel();
    void chooseKnightToTrainBtnTapped();
    void chooseKnightToTrain(int heroHashcode);
    void addKnightToTrain(int hashcode);
    void RefreshHeroData();
    void refreshTrainNumAndExp();
    void startTrainBtnTapped();
    void startTrain();
    void createMaxLvInfoPopout();
    bool checkIfKnightUpToMaxLv(const Number& exp);

private:
    Sequence IEAddExpAnim(Number expAdd, int lastLv, int newLv);
    void readHeroData(int heroHashcode, bool isOrigin);
    void setupPropChange();
    void refreshProgressBar(const Number& exp, const Number& nextLvExp);
    void SetProTextToDefalut();
    void SetAfterproperties(bool shown);
    void initTrainPriceAndExp();
    void setPriceIdle(bool idle);
    int maxLevel() const;
};

}  // namespace tw
