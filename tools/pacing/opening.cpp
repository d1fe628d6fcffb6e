#include "pacing/opening.h"

namespace tw {

// A new game from the first launch: the title, a kingdom's name, then the story and the opening lesson as the journeys
// and the screenshots play them, from the driver's shared scripts.
const std::string_view kOpeningScript = R"(
until scene Logo
until scene open
until scene Open
until visible buttonStartText_EN
tap privacyToggle
tap buttonStart
until visible kingdomNamePanel
tap inputField
type Elmsworth
tap ConfirmName
until hidden kingdomNamePanel
until visible buttonStartText_EN
tap buttonStart
include )" TARNWICK_DRIVE_SCRIPTS R"(/opening.inc
)";

}  // namespace tw
