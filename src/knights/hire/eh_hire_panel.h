#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class EHHeroInfo;
class EHHireTenPanel;
class EHKnightHireInfo;
class EHKnightManagePanel;
class EHSingleHireItem;
class Image;
class Text;

/// The tavern: nine candidates drawn by the castle's odds, a preview of the chosen one with its hire button, and the
/// refreshes (free every ten minutes, or for gems).
class EHHirePanel : public Component {
public:
    std::vector<Ref<EHSingleHireItem>> hireItems;
    Ref<Object> employerDetailPanel;
    Ref<EHHeroInfo> heroInfo;
    Ref<Text> cdTimeText;
    Ref<Text> clickKnightHintText;
    Ref<Text> knightCountText;
    Ref<Object> freeRefreshBtn;
    Ref<Object> nextRefreshTime;
    /// Shown with the countdown: an advert refreshes while the free refresh waits.
    Ref<Object> adsRefreshBtn;
    Ref<Object> getKnightPanel;
    Ref<Object> getKnightAnim;
    Ref<EHHeroInfo> rareHeroInfoPanel;
    Ref<Text> availableKnightText;
    Ref<Image> dailyHireBtnImg;
    Ref<EHKnightHireInfo> knightInfoPanel;
    Ref<EHKnightManagePanel> knightManagePanel;
    /// The rare window's cover that shows a summoning and then the knight it brought.
    Ref<Object> summonView;
    Ref<EHHireTenPanel> hireTenPanel;
    /// The hash codes of the last ten-knight hire, in grant order.
    std::vector<int> hireTenIds;
    /// The ad hire's button, greyed while it waits, and its countdown.
    Ref<Object> adsHireBtn;
    Ref<Text> adsHireCdTimeText;
    /// The padlock over the diamond knights' offer below its kingdom level.
    Ref<Object> diaLock;

    float remainT = 0;
    /// Seconds of the ad hire's cool-down left; -1 when none runs.
    float remainTAdsHire = -1;

    /// Opens the tavern, from any opener.
    void showPanel();
    /// Prepares the tavern once it shows.
    void initHirePanel();
    void refreshEmployers();
    void refreshKnights() { refreshEmployers(); }
    void updateEmployersState();
    void showHeroDetail();
    /// After a paid hire: the slot is marked and the next candidate previewed.
    void knightHired();

    /// The rare draw: a career, a rarity by the argument's odds, and the knight previewed in the rare panel.
    void getRandomRareKnight(int rarity);
    void refreshDailyHireBtn();
    /// The open careers, for the rare hire's panel.
    std::string getUnlockedCareerText() const;

    void knightInfoBtnTapped();
    void showRareKnightHirePanel();
    void closeRareKnightHirePanel();
    /// Once a day, for coins: paid and granted at the tap, then shown after the summoning.
    void getRare3StarKnightBtnTapped();
    /// The gem hires: one knight of three to five stars, one of five, ten with one five-star at least, ten of five.
    /// Each pays and stores its knights in one step, saves, and then plays the summoning.
    void getRare345StarKnightBtnTapped();
    void getRare5StarKnightBtnTapped();
    void getTenRare5StarKnightBtnTapped();
    void getTenAllRare5StarKnightBtnTapped();
    void goToStoreBuyStar5Knight();
    /// The diamond knights' panel, which lives beside the tavern.
    void showDiaKnights();
    /// The panel of the classes that open later, which lives beside the tavern.
    void showNewClasses();
    /// The reward of a watched hire advert: the knight is stored at once, even on a closed tavern.
    void AdsRare3StarKnight();
    void RefreshAdsState();
    void closeSummonView();
    void freeRefreshKnightsBtnTapped();
    void refreshByGemBtnTapped();
    void closeBtnTapped();

private:
    void update() override;
    void saveCurrentRefreshTime();
    void showEmployers();
    void refreshBtnState(bool showFreeRefreshBtn);
    void previewFirstUnhired();
    void showKnightCount();
    /// Pays and grants in one step through the panel's guard, then shows; false when an earlier hire still shows.
    bool commitHire(const std::function<void()>& payAndGrant, Sequence show, bool evenWhileShowing = false);
    /// The gem hires' common tests: enough gems and room for `places` knights.
    bool canPayGems(int gems, int places);
    void singleGemHire(int gems, int rarity, float summonSeconds);
    void tenGemHire(int gems, bool allFiveStar);
    Sequence IEGet3StarKnight();
    Sequence IESummonOne(float seconds);
    Sequence IESummonTen();
};

}  // namespace tw
