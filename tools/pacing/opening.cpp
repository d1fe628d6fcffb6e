#include "pacing/opening.h"

namespace tw {

// A new game from the first launch through the story and the opening lesson's three steps (a hire, the first battle,
// the castle with training and the quest board), by the taps that the lesson's spotlight asks for.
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
until scene new
wait 2
until visible TapHint
tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
tap TapCatcher
wait 2
tap TapCatcher
wait 1.2
tap TapCatcher
until visible DialogBox
wait 1
tap TapCatcher
wait 1
tap TapCatcher
wait 1
tap TapCatcher
until hidden DialogBox
wait 2.5
tap TapCatcher
until visible DialogBox
wait 1
tap TapCatcher
wait 1
tap TapCatcher
wait 1
tap TapCatcher
until visible LongText
tap TapCatcher
until visible ClosingTip
tap TapCatcher
wait 1.5
tap TapCatcher
wait 1.5
tap TapCatcher
until scene HomeScene

until visible dialogLayer/DialogBox
wait 1
wait 2
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until scene GameScene

until visible SettingIntroPanel/Window/Close
wait 0.6
tap SettingIntroPanel/Window/Close
until visible maskObjectButton
wait 0.5
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 2
tap HomeButton
until scene HomeScene

until visible dialogLayer/DialogBox
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible dialogLayer/DialogBox
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
until visible maskObjectButton
tap maskObjectButton
wait 1.5
tap backgroundImg
wait 1
tap backgroundImg
wait 1.5

)";

}  // namespace tw
