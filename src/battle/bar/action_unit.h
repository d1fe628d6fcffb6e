#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class BXBattleUnit;
class Image;

/// One fighter's icon on the action bar: its head in a border that tells the acting unit and bosses apart, a sleep
/// marker that travels in its place, and a short flash when the unit dies.
class BXActionUnit : public Component {
public:
    TW_MEMBER_ENUM(BorderType, Normal, Current, Boss);

    Ref<Image> headImage;
    Ref<Image> typeBgImage;
    float speed = 0;
    std::vector<Sprite> typeSprites;
    bool isActed = false;
    Ref<BXBattleUnit> _battleUnit;
    int characterId = 0;
    bool isEnemy = false;
    Ref<Object> characterIcon;
    float currentScale = 1.3f;
    Ref<Object> dieAnim;
    BorderType type = BorderType::Normal;
    Ref<Object> sleepGo;
    Ref<Object> sleepEffect;
    bool isSleep = false;

    void SwitchBorder(BorderType border);
    void CheckUnitRotate();
    void StartSleepAction();
    void EndSleep(bool isDie);
    void SwitchSleepEffect(bool shown);
    void ShowDieAnim();

private:
    void onLoaded() override;
    Sequence IEDie();
    bool _borderShown = false;
};

}  // namespace tw
