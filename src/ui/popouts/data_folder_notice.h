#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

/// Tells the player, in a box, why the game cannot play on its data folder, and quits once the box is closed. The
/// game opens the notice's own scene on no folder at all, so that nothing it does there can touch the kingdom.
class DataFolderNotice : public Component {
public:
    /// The key of the box's message; "{0}" in it is the folder.
    std::string messageKey;
    std::string folder;

private:
    void start() override;
};

}  // namespace tw
