#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Button;
class EHHomeUIController;
class Image;
class Text;

/// One divine power's row: its mark shows it unlocked, or, without its picture, that it is the next to unlock.
class OldGodItem : public Component {
public:
    Ref<Image> Unlock;
    bool _lock = false;

    void InitItem(bool isLock, bool isSelect);
};

/// The home's panel of divine powers: which are unlocked, and the task that unlocks the next one.
class OldGodPanel : public Component {
public:
    Ref<EHHomeUIController> uiController;
    Ref<Text> CurrentLevel;
    Ref<Text> Num;
    Ref<Object> InfoPanel;
    Ref<Image> Icon;
    Ref<Image> IconBg;
    Ref<Text> ItemName;
    Ref<Text> ItemDescription;
    Ref<Text> ItemNeed;
    Ref<Image> Progress;
    Ref<Button> unlockBtn;
    Ref<Object> TaskPanel;
    std::vector<Sprite> OldGodItemIcon;
    std::vector<Ref<OldGodItem>> OldGodItems;

    static constexpr int kFirstTask = 3;
    static constexpr int kLastTask = 13;

    void Refresh();
    void OpenBtn();
    void CloseBtn();
    void InfoBtn();
    void OpenInfoBtn(int id);
    void CloseInfoBtn();
    /// The task of power `id`: (current, target); (0, 0) for a power without one.
    static std::pair<int, int> GetItemTaskProgress(int id);
    /// The colour behind a power's icon: its own, a little darker.
    static Color backingOf(const Sprite& icon);

private:
    void onEnable() override;
};

}  // namespace tw
