#pragma once

#include <string>
#include <vector>

#include "knights/improve/eh_improve_tab.h"

namespace tw {

class BXSkillPanelController;

/// The star-up tab: a knight below five stars rises one star for badges of its star's kind. The preview shows its
/// stats now and at the next star, the skills the next star has, and the badges needed against those owned.
class EHStarUpPanel : public EHImproveTab {
public:
    Ref<Text> skillsText;
    /// The icons of the skills the next star has; choosing a knight opens their detail.
    Ref<BXSkillPanelController> skillPanel;
    Ref<Image> badgeImg;
    Ref<Text> badgeName;
    Ref<Text> badgeReqNumText;
    Ref<Text> badgeOwnNumText;

    std::vector<std::string> skills;
    int badgeId = 0;
    int badgeReqNum = 0;
    int badgeOwnNum = 0;

    void initStarUpPanel();
    void chooseKnightToTrainBtnTapped();
    void chooseKnightToTrain(int heroHashcode);
    void setupBadgeByCurrStarNum(int starNum);
    void startTrainBtnTapped();
    void createBadgeMaterialDropHint();
    void HelpBtnClick();

protected:
    void showResult() override;
    void refreshAfterCommit() override;

private:
    bool _redrawing = false;
};

namespace improve {
/// The drop hint of a material: the lowest level whose bosses drop it.
void createMaterialDropHint(int id);
/// The "material" row's name key and icon for a material id; false when the table has no such row.
bool materialRow(int id, std::string& nameKey, int& minLevel);
/// The owned figure in green, as the cost blocks show it.
std::string ownedText(const std::string& owned);
}  // namespace improve

}  // namespace tw
