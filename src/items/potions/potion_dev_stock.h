#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tw {

/// For development plays only: puts one of each listed battle potion in the bag when the battle opens, so a scripted
/// play can drink them.
class PotionDevStock : public Component {
public:
    std::vector<int> potionIds;

private:
    void update() override;
};

}  // namespace tw
