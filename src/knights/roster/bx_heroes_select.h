#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class BXSingleItem;
class EHHeroInfo;
class EHHirePanel;
class EHTrainPanel;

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
    /// Shown in place of the battle button when the picker chooses a knight to train or to consume.
    Ref<Object> confirmBtn;
    int index = 0;
    /// How many knights the last fill listed.
    int itemsCount = 0;

private:
    std::vector<int> _leftOut;

public:
    void heroesInit();
    /// Lists every knight but the training's target and the fodder already chosen.
    void trainKnightsInit(std::vector<int> listed, int targetHashcode);
    /// Chooses the previewed knight for what the picker was opened for.
    void ConfirmBtnClick();
    void previewKnight(BXSingleItem& cell);
    /// Seats the previewed knight, taking it out of wherever it is first.
    void ChooseCurrentKnightToBattle();
    void closeBtnTapped();
    /// The empty notice's way to the tavern.
    void gotoHireBtnTapped();
};

}  // namespace tw
