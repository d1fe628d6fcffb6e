#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXSingleItem;
class EHKnightSelect;

/// The result of a ten-knight hire: the ten new knights in grant order, with a light over each five-star one. A cell
/// opens its knight in full; closing that view redraws the cells from the knights as they now are.
class EHHireTenPanel : public Component {
public:
    std::vector<Ref<BXSingleItem>> items;
    std::vector<Ref<Object>> lightsAnim;
    /// The view that a cell opens.
    Ref<EHKnightSelect> knightDetail;

    /// Shows the knights given by hash code.
    void initTenKnights(const std::vector<int>& knights);
    /// Redraws each cell from its own knight; a knight fired meanwhile leaves its cell empty.
    void initKnights();
    void showKnight(int index);
    void closeBtnTapped();

private:
    void showCell(int index, int hashCode);
    Sequence IEShowAnim(int index);
};

}  // namespace tw
