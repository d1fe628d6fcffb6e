#pragma once

#include "engine/scene/component.h"

namespace tw {

/// The battle's bridge to the platform's game services: each won level of a normal run goes to the achievements and
/// to the best-level leaderboard.
class EHAchieveLead : public Component {
public:
    static constexpr char kLevelBoard[] = "bestLevel";

    void submitAchievement(int level);
    void reportScore(int level);
};

}  // namespace tw
