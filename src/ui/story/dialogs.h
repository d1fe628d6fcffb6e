#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class CanvasGroup;
class Graphic;
class Image;
class Text;

/// One line of a story dialog.
struct WMSceneDialog_Dialog {
    /// The line's translation key; a text without a term is shown as it is.
    std::string content;
    Event endingTriggerEvent;
    bool isDirectionInTheLeft = true;
    /// Leaving this line ends the list, even if lines follow.
    bool isEndDialog = false;
    bool showHeadImage = true;
    /// The speaker's title, shown as it is, and the key of the portrait.
    std::string title;
};

using DialogList = std::vector<WMSceneDialog_Dialog>;

/// The home scene's story dialog box: a portrait on the left or the right, the speaker's title and the line typed out;
/// a tap on the box goes to the next line, and the end of the list hands back to the caller.
class WMDialogManager : public Component {
public:
    using LineCallback = std::function<void(WMDialogManager&, int)>;
    using EndCallback = std::function<void(WMDialogManager&)>;

    Ref<Object> backgroundImg;
    bool canJumpToNextDialog = false;
    std::vector<Sprite> characterImage;
    Ref<Text> content;
    int currentTextIndex = 0;
    Ref<Image> headImageLeft;
    Ref<Image> headImageRight;
    Ref<Graphic> indicator;
    /// The time unit of the box's fades, in seconds.
    float ratio = 0.25f;
    Ref<Object> eyeBlink;
    Ref<Text> title;

    static constexpr float kTypeSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.55f;
    static constexpr float kEyeSeconds = 2;
    static constexpr float kEyeOpenSeconds = 0.5f;

    /// Starts a list at its first line. The list must hold a line.
    void ShowDialogs(DialogList ds, std::string dsName, LineCallback singleStart = {}, LineCallback singleEnd = {},
                     EndCallback dialogEnd = {}, bool canShowEyeAnim = false);
    void DialogButtoTapped();
    void ShowEyeAnim(std::function<void()> action = {});
    void ShowCharacterImageLeftOrRight(bool showHeadImage, bool isDirectionInLeft, const std::string& name);
    /// "xx1" to "xx5" choose portraits 0 to 4; any other title the first.
    Sprite getCharacterImage(const std::string& name) const;
    const std::string& dialogName() const { return _dialogName; }

private:
    friend struct Declared<WMDialogManager>;

    Sequence IEShowDialog(int index);
    Sequence ShowEyeAnimtion();

    EndCallback _dialogEndEvent;
    std::string _dialogName;
    DialogList _dialogs;
    LineCallback _singleTextEndEvent;
    LineCallback _singleTextStartEvent;
    std::function<void()> eyeAction;
};

/// The named dialog lists of the story and the tutorial.
class WMDialogsManager : public Component {
public:
    static inline Ref<WMDialogsManager> Instance;

    DialogList dialogs_hire_part1, dialogs_hire_part1_2, dialogs_hire_part2, dialogs_hire_part3, dialogs_game_start,
        dialogs_deco_part1, dialogs_deco_part2, dialogs_deco_part3, dialogs_target, dialogs_pass100_part1,
        dialogs_pass100_part2, dialogs_rebornEnterCongress, dialogs_9reborn_ending, dialogs_hut, dialogs_mountain,
        dialogs_dboss_0, dialogs_dboss_1, dialogs_dboss_2, dialogs_dboss_3, dialogs_dboss_4, dialogs_dboss_5,
        dialogs_dboss_6, dialogs_dboss_end_0, dialogs_dboss_end_1, dialogs_dboss_end_2, dialogs_dboss_end_3,
        dialogs_dboss_end_4, dialogs_dboss_end_5, dialogs_dboss_end_6, dialogs_train1, dialogs_train2, dialogs_train3,
        dialogs_altar, dialogs_field, dialogs_wake, dialogs_refine, dialogs_special_item, dialogs_skilltemple,
        dialogs_promote, dialogs_dimension_altar, dialogs_oldGod_start;

    /// The opening list of a dimension boss, or its ending list. Past the seventh boss the last three repeat.
    const DialogList& getDimensionBossDia(bool endFlag, int index) const;
    /// Lines from text: pieces split at "|", each a title, ":" and the line in quotes ("NULL" for no title).
    static DialogList createADialog(std::string_view content, bool showHeadImage);

private:
    void wake() override { Instance = this; }
};

/// Which of the seven boss slots a dimension boss's dialogs come from.
int dimensionBossDialogSlot(int index);

}  // namespace tw
