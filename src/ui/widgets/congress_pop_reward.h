#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The coin and gem strip of the council's popout.
class congressPopReward : public Component {
public:
    Ref<Text> coin;
    Ref<Text> diamonds;

    void Init(const std::string& coinText, const std::string& diamondText);
};

}  // namespace tw
