#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/number.h"
#include "engine/layout/template.h"
#include "engine/math/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace tw {

class Text;

/// A kill's gold as a handful of coins: each falls beside the enemy, hops, rests, and flies to the coin counter,
/// which credits it on arrival. The gold rises only then.
class BXGoldController : public Component {
public:
    Ref<Text> goldText;
    /// Holds the coins, so that `hideGold` can take them away.
    Ref<Object> goldParent;
    /// Where a burst starts.
    Ref<Object> goldPos;
    /// The coin counter the coins fly to, tagged "EndTrigger" while it is idle.
    Ref<Object> coinEndPos;
    float MOVE_HEIGHT = 60;
    float MOVE_WIDTH = 30;
    float MOVE_UP_DOWN_TIME = 0.15f;
    /// World units.
    float maxDropDistance = 1;
    float upOffset = 0.7f;
    int resolution = 5;
    int createNum = 0;
    Number addGoldNum;
    Template goldPrefab;

    void showGold(Number goldNum, EnemyType type);
    void creatGold(int num);
    void hideGold();
    static Vec2 GetBezierPoint(float p, Vec2 start, Vec2 center, Vec2 end);
    /// The hops after the fall: each moves toward −x by a share of the span and 0.1 more, lower each time.
    std::vector<std::vector<Vec2>> GetJumpPathList(int jumpTime, float jumpHeight, Vec2 startPos, Vec2 endPos) const;
};

/// One coin of a burst: it waits, flies to the counter and pays its share there, once.
class CoinAutoFly : public Component {
public:
    Sprite flyCoinSpr;
    Ref<Object> endPos;
    /// A share stays a big number: a share above the range of an int is still paid whole.
    Number addGoldNum;
    std::string destroyTag = "EndTrigger";
    std::string animTag = "isAnim";

    void StartFly(Number addnum, float pathDruation);
    void StartAnim();
    /// The coin reached the counter.
    void arrived();

private:
    float _flight = 0;
    bool _paid = false;
};

}  // namespace tw
