#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroSelect;
class BXSingleItem;
class EHHeroInfo;
class EHHirePanel;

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
    int index = 0;
    /// How many knights the last fill listed.
    int itemsCount = 0;

    void heroesInit();
    void previewKnight(BXSingleItem& cell);
    /// Seats the previewed knight, taking it out of wherever it is first.
    void ChooseCurrentKnightToBattle();
    void closeBtnTapped();
    /// The empty notice's way to the tavern.
    void gotoHireBtnTapped();
};

}  // namespace tw
