#pragma once

#include "state/record.h"

namespace tw {

/// A quest in progress: the main quest, or one that a member of the council gave.
struct GDETargetData final : IGDEData {
    static constexpr std::string_view kSchema = "Target";

    TW_SAVED(int, targetNum);  // progress so far
    TW_SAVED(int, targetID);
    TW_SAVED(int, NPCID);
    TW_SAVED(int, id);
    TW_SAVED(std::string, targetType);
    TW_SAVED(std::string, missionType);
};

/// A member of the council, under "NPC1" to "NPC8".
struct GDENpcData final : IGDEData {
    static constexpr std::string_view kSchema = "Npc";

    TW_SAVED(int, state);
    TW_SAVED(int, targetId);
};

/// Under "achievement" and its id.
struct GDEAchievementData final : IGDEData {
    static constexpr std::string_view kSchema = "Achievement";

    TW_SAVED(bool, isRewardReceived);
    TW_SAVED(int, id);
};

/// The counters that achievements are measured by, under "achievementData".
struct GDEAchievementDataData final : IGDEData {
    static constexpr std::string_view kSchema = "AchievementData";

    TW_SAVED(int, login);
    TW_SAVED(int, killEnemy);
    TW_SAVED(int, killBoss);
    TW_SAVED(int, forgeEquip);
    TW_SAVED(int, forgePotion);
    TW_SAVED(int, usePotion);
    TW_SAVED(int, ownKnight);
    TW_SAVED(int, ownKnightFightForce);
    TW_SAVED(int, ownEquip);
    TW_SAVED(int, finishTarget);
    TW_SAVED(int, earnGold);
    TW_SAVED(int, earnGem);
};

}  // namespace tw
