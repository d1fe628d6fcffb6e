#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class BXHeroDetail;
class BXSingleItem;
class EHDecorationPanel;
class EHHirePanel;
class Text;

/// Every owned knight with the roster's room, and the detail of the one chosen.
class EHKnightManagePanel : public Component {
public:
    /// One card per roster place; beside each, a child "Empty" of the same cell shows a free place.
    std::vector<Ref<BXSingleItem>> items;
    Ref<BXHeroDetail> heroDetail;
    Ref<Text> knightNumText;
    Ref<EHHirePanel> hirePanel;
    Ref<EHDecorationPanel> decorationPanel;
    /// After the first rebirth: whether the knights' levels survive the next one, and an explanation while not.
    Ref<Text> CrossInfo;
    Ref<Object> CrossInfoButton;

    /// Opens the list, from any opener.
    void showPanel();
    void knightsInit(bool showEmptyDetail, bool needShowFirst);
    void ShowCrossInfoTip();
    void CrossInfoBtnTapped();
    void showKnight(BXSingleItem& cell);
    /// The tavern or the castle's buildings, opened over the list; either refills the list when it closes.
    void gotoHireBtnTapped();
    void gotoDecorationPanelBtnTapped();
    void closeBtnTapped();
    /// The list by stars or by fight force with equipment, highest first, until the panel is opened again.
    void sortKnightByLevel();
    void sortKnightByFightForce();

private:
    enum class Order { Hired, Stars, FightForce };
    Order _order = Order::Hired;

    void sortBy(Order order);
};

}  // namespace tw
