#pragma once

#include "engine/scene/component.h"

namespace tw {

class BXHeroDetail;

/// The popup that a seated knight's seat opens: the knight in full, and whether it is in the team.
class EHKnightSelect : public Component {
public:
    Ref<BXHeroDetail> heroDetail;
    Ref<Object> InBattleGo;

    void knightsInit(int hashcode);
    void closeBtnTapped();
};

}  // namespace tw
