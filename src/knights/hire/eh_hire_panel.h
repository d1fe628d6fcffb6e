#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class EHHeroInfo;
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

    float remainT = 0;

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
    Sequence IEGet3StarKnight();
};

}  // namespace tw
