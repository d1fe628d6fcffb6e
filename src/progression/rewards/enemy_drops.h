#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Image;

/// The materials a slain enemy drops: now and then one from a normal enemy, three to six from a boss. Each goes into
/// the stock at once, is announced by a toast and counted in the run's tally; the enemy's images rise to show it.
class EnemyDrops : public Component {
public:
    Ref<Image> dropItemImg;
    /// Holds the boss-drop images.
    Ref<CanvasGroup> dropItems;
    float MOVE_UP_TIME = 0.6f;
    float MOVE_UP_HEIGHT = 100;
    float MOVE_UP_SCALE = 1.3f;

    void showDropItem();
    void showDropItems();

private:
    Sequence IEShowDropItemAnim();
    Sequence IEShowDropItemsAnim();
};

/// Credits one material of a drop: the stock, the run's tally and a toast.
void creditDrop(int materialId);
/// A normal enemy's roll at the run's current level: the material that dropped, or 0.
int rollDropItem();
/// A boss's drops at the run's current level, credited.
std::vector<int> rollDropItems();

}  // namespace tw
