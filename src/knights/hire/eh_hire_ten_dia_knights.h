#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXHomeScene;
class Button;
class EHHeroInfo;
class EHHireTenPanel;
class GreyScale;
class Image;
class Text;

/// The diamond knights: rare knights above five stars for medals, one or ten at a time, scaled by the roster's best
/// star; and a seven-day energy streak whose end gives a free knight of that best star. Each purchase pays and stores
/// in one step, saves, and then plays its summoning with the panel held.
class EHHireTenDiaKnights : public Component {
public:
    Ref<Object> diaHeroHirePanel;
    Ref<Object> getKnightAnim;
    std::vector<int> hireTenIds;
    Ref<EHHireTenPanel> hireTenPanel;
    Ref<EHHeroInfo> rareHeroInfoPanel;
    /// The cover over the panel's offers while a summoning and its knight show.
    Ref<Object> summonView;
    Ref<Text> progressText;
    Ref<Object> progressImage;
    Ref<Text> hire1Text;
    Ref<Text> hire10Text;
    Ref<Text> medalNumText;
    Ref<Object> getRewardBtn;
    Ref<GreyScale> grayScale1;
    Ref<GreyScale> grayScale2;
    Ref<Button> inputEnergyBtn1;
    Ref<Button> inputEnergyBtn2;
    Ref<BXHomeScene> homeScene;

    void DiaHireBtnTapped();
    void refreshMedalNum();
    /// One day's energy input; nothing once today's is made or the streak is full.
    void inputEnergy();
    void initState() {}
    void getRareKnightBtnTapped();
    void getTenKnightBtnTapped();
    void inputBtnTapped();
    void getFreeKnightBtnTapped();
    void closeBtnTapped();
    void infoBtnTapped();
    void closeSummonView();
    /// Shows the streak as it stands today, breaking an unfinished one that missed a day.
    void refeshProgress();

private:
    bool holding() const;
    bool commit(const std::function<void()>& payAndGrant, Sequence show);
    /// Previews and stores one diamond knight; the streak's knight matches the best star.
    void getRandomRareKnight(bool sameStarNum);
    void getTenAllDiaKnight();
    Sequence IEGetDiaKnight();
    Sequence IEGetTenKnight();
    Sequence IESummon();
};

/// A picture that steps through the frames of the diamond sparkle, one every tenth frame at speed 1, and loops.
class EHDIamondHeroAnim : public Component {
public:
    Ref<Image> image;
    std::vector<Sprite> sprites;
    float Speed = 1;
    float count = 0;
    int currIndex = -1;

private:
    void wake() override;
    void update() override;
};

}  // namespace tw
