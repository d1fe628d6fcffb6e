#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class EHHeroInfo;
class EHSingleHireItem;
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
};

}  // namespace tw
