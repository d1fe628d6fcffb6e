#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace tw {

class CharacterModelController;

/// A stage for looking at composed figures: dresses each controller from an id alone and plays an animation on it.
class ModelShowcase : public Component {
public:
    std::vector<Ref<CharacterModelController>> figures;
    std::vector<int> ids;
    /// 1 where the id is an enemy's.
    std::vector<int> enemies;
    /// One per figure: "idle", "hurt" (looping) or "die" (once).
    std::vector<std::string> animations;
    float scale = 0.6f;
    /// Points where the battle effects play in turn, a few at a time.
    std::vector<Ref<Object>> effectPoints;

private:
    friend struct Declared<ModelShowcase>;
    void start() override;
    Sequence IEShowEffects();
};

}  // namespace tw
