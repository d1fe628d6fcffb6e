#pragma once

#include "engine/scene/component.h"

namespace tw {

class Text;

/// What the home scene does when the way from the title or the story arrives there: play runs at normal speed again,
/// and the kingdom's name is shown as the player typed it.
class EHHomeArrival : public Component {
public:
    Ref<Text> kingdomNameText;

private:
    void start() override;
};

}  // namespace tw
