#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class BXSingleItem;
class EHDispatchPanel;
class EHHeroInfo;
class EHHirePanel;
class EHImproveTab;
class EHReplaceKnight;
class EHTrainPanel;
class FightingTavernPanel;
class ScrollView;
struct GDEHeroData;

/// The one knight picker: it lists the knights that the mode in `BXGameManager::knightSelectType` asks for, previews
/// the tapped one, and its battle button seats that knight in the seat being filled.
class BXHeroesSelect : public Component {
public:
    std::vector<Ref<BXSingleItem>> items;
    Ref<EHHeroInfo> heroInfo;
    Ref<Object> emptyKnightPanel;
    Ref<Object> battleBtn;
    Ref<BXHeroSelect> heroSelectPanel;
    Ref<EHHirePanel> hirePanel;
    /// Set by the train tab that opens the picker.
    Ref<EHTrainPanel> trainPanel;
    /// Set by the star-up, wake or promote tab that opens the picker.
    Ref<EHImproveTab> improveTab;
    /// Set by the replace panel that opens the picker.
    Ref<EHReplaceKnight> replacePanel;
    /// Set by the Pugilist's hall, which opens the picker for knights to send away.
    Ref<FightingTavernPanel> fighterPanel;
    /// The mines, shown again once a knight has been sent to one; the home scene's, unless wired.
    Ref<EHDispatchPanel> dispatchPanel;
    /// Shown in place of the battle button when the picker chooses a knight to train or to consume.
    Ref<Object> confirmBtn;
    /// Holds the cells: one for each place of the largest roster, so every knight can be reached.
    Ref<ScrollView> scrollRect;
    int index = 0;
    /// What the last fill counted: the knights shown, or the whole roster in a list that keeps each knight in the cell
    /// of its place.
    int itemsCount = 0;
    /// The height the list takes for each row of three it counts.
    int singleKnightHeight = 250;

    /// Lists the knights of the present mode from the top, with nobody previewed.
    void heroesInit();
    void resetScollViewPosition();
    /// Lists every knight but the training's target and the fodder already chosen.
    void trainKnightsInit(std::vector<int> listed, int targetHashcode);
    /// Lists the knights of exactly `stars` stars but the promote's target and the fodder already chosen.
    void promoteKnightsInit(std::vector<int> listed, int targetHashcode, int stars);
    /// The modes in which a tap chooses at once: hands the knight to the panel that opened the picker, and closes.
    void chooseKnight(int hashCode);
    /// The confirm button: the cell of the previewed knight chooses it, when that knight is still listed.
    void ConfirmBtnClick();
    /// Hands the knight to the train, star-up or wake tab that opened the picker, and closes; other modes choose
    /// nothing here.
    void chooseForImprovement(int hashCode);
    void previewKnight(BXSingleItem& cell);
    /// Nobody previewed: the knight's card is emptied and put away.
    void showEmptyHeroDetail();
    /// Seats the previewed knight, taking it out of wherever it is first.
    void ChooseCurrentKnightToBattle();
    /// Seats a knight in the battle seat being filled, out of any team it was in, and closes.
    void seatKnight(int hashCode);
    void closeBtnTapped();
    /// The empty notice's way to the tavern.
    void gotoHireBtnTapped();

private:
    /// Shows the roster's knights that `listed` takes: in the cell of their place when `inPlace`, else one after
    /// another from the first cell.
    void fill(const std::function<bool(const GDEHeroData&)>& listed, bool inPlace);
};

}  // namespace tw
