#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

/// Shows the game's version on its text.
class EHVersion : public Component {
public:
    void refreshVersionText();

    static std::string versionText();

private:
    void start() override { refreshVersionText(); }
};

}  // namespace tw
