#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroesSelect;
class EHBasicRedDotController;
class EHHeroInfo;
class EHKnightHireInfo;
class EHKnightManagePanel;
class EHLeague;
class EHSingleHireItem;
class Text;

/// A second tavern whose nine candidates are redrawn on the hour and the half hour of the device clock, or for gems.
/// Each draw seeds the generator from the time, so one half hour shows the same candidates wherever it is opened. It
/// shares the candidate records with the main tavern; a scene uses one of the two.
class EHHireHalfHour : public Component {
public:
    std::vector<Ref<EHSingleHireItem>> hireItems;
    Ref<Text> cdTimeText;
    Ref<Text> mainCastleText;
    Ref<Object> employerDetailPanel;
    Ref<EHHeroInfo> heroInfo;
    /// The minute of the next draw: 0 or 30.
    int nextRefreshTime = 0;
    Ref<EHKnightHireInfo> knightInfoPanel;
    Ref<BXHeroesSelect> heroesSelectPanel;
    float hireKnightLv1Prob = 0;
    float hireKnightLv2Prob = 0;
    float hireKnightLv3Prob = 0;
    float hireKnightLv4Prob = 0;
    float hireKnightLv5Prob = 0;
    /// The weighted rarities of the last rarity draw.
    std::vector<int> knightLevelArr;
    Ref<EHKnightManagePanel> knightManagePanel;
    Ref<EHLeague> leaguePanel;
    Ref<EHBasicRedDotController> redDotController;
    Ref<Text> clickKnightHintText;

    void initHirePanel();
    void refreshByGemBtnTapped();
    void refreshKnights();
    void knightInfoBtnTapped();
    void showHeroesSelectPanel(int index);
    void showHeroDetail();
    void closeBtnTapped();

    /// The rarity of a slot whose career is hired up to `maxLevel`, by the five weights.
    int getKnightRandomLevel(int maxLevel);
    /// Whether one of the slots before `index` holds the id.
    bool checkHeroIdInEmployersTeam(int index, int id);

private:
    void update() override;
    /// Draws when the stored half hour is not the current one.
    bool showEmployers();
    void saveCurrentRefreshTime();
    void refreshEmployers();
    void updateEmployersState();
    float weightOf(int rarity) const;
};

}  // namespace tw
