/*
 * Hands a level number to the platform's game services: level 12 unlocks the achievement
 * "level12", and the plain number 12 goes to the leaderboard.
 */
#include "services/online/eh_achieve_lead.h"

#include <string>

#include "engine/scene/declare.h"
#include "platform/game_services.h"
#include "platform/services.h"

namespace tw {

TW_COMPONENT(EHAchieveLead) {
    TW_OPERATION(submitAchievement);
    TW_OPERATION(reportScore);
}

void EHAchieveLead::submitAchievement(int level) {
    service<GameServices>().unlockAchievement("level" + std::to_string(level));
}

void EHAchieveLead::reportScore(int level) {
    service<GameServices>().reportScore(kLevelBoard, level);
}

}  // namespace tw
