#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

/// The bead track under the level ribbon: ten dots for the levels of the current decade, the tenth the boss's, and a
/// flag that slides rightwards to the current level.
class LevelBarManager : public Component {
public:
    static constexpr int kDots = 10;

    /// Each dot has a child "Image" (reached) and "anim" (the current level's highlight).
    std::vector<Ref<Object>> levelPos;
    Ref<Object> levelFlag;
    int currLv = 1;
    float speed = 1;
    bool startActionFlag = false;

    /// The dot of a level: 1 to 10, the tenth for every level ending in 0.
    static int dotOfLevel(int level);

    void setUpLevelAnim();

private:
    void update() override;
};

}  // namespace tw
