#pragma once

#include <vector>

#include "core/number.h"
#include "engine/scene/component.h"

namespace tw {

class BXHeroesSelect;
class BXSingleItem;
class EHTrainPageController;
class EHTrainPanel;
class EHPromote;

/// One fodder slot: the knight's card with a remove button, or an empty place with an add button.
class EHSingleTrainItem : public Component {
public:
    Ref<BXSingleItem> card;
    Ref<Object> addBtn;
    Ref<Object> removeBtn;
    /// The list this slot belongs to; its buttons answer to it and nobody else.
    Ref<EHTrainPageController> owner;

    int itemId = 0;
    int itemHashcode = 0;
    Number itemExp;
    Number itemTrainExp;

    void InitKnight(int heroHashcode);
    void initEmpty();
    void removeBtnTapped();
    void addBtnTapped();
};

/// The knights a training or a promote will consume: shown in slots, filled from the picker or by the auto-adds, and
/// fired all together when the training or promote is paid. It serves the one of the two tabs that it is wired to.
class EHTrainPageController : public Component {
public:
    Ref<EHTrainPanel> trainPanel;
    Ref<EHPromote> promotePanel;
    std::vector<Ref<EHSingleTrainItem>> items;
    Ref<BXHeroesSelect> heroesSelectPanel;

    std::vector<int> knightHashcodeArr;

    void ItemsInit();
    /// Empties the promote slots, keeping those of `keep` that still fit the promote's count.
    void PromoteItemsInit(std::vector<int> keep = {});
    void initKnightItems();
    /// Ignored when the knight is listed already or every slot is taken.
    void addTrainKnight(int heroHashcode);
    void removeTrainKnight(int heroHashcode);
    void addTrainKnightBtnTapped();
    bool checkConsumedKnightsInBattle() const;
    void consumeAllKnights();
    void addLowRarityKnights() { addIdleKnights(1, "NoRank1Knights"); }
    void addLowRarityKnights3() { addIdleKnights(3, "NoRank3Knights"); }
    Number getAllTraiExp() const;
    int getAllTraiNum() const { return static_cast<int>(knightHashcodeArr.size()); }
    int capacity() const;

private:
    void addIdleKnights(int starLimit, const char* noneKey);
    void checkEquipsToAddBeforeFiredKnight(int hashcode);
    int targetHashcode() const;
    void refreshOwner();
};

}  // namespace tw
