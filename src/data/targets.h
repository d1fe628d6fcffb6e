#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
#include "state/record_ref.h"

namespace tw {

struct GDETargetData;

/// The open targets that council members and the tutorial gave, and the counters that game events advance. A counter
/// advances every open target of its mission type and then the main target, past their goals too; nothing here saves.
/// A target's key is its giver's number (index + 1) and "target".
class DataTargets {
public:
    void addToTargetList(int id, const std::string& targetType, int targetId, const std::string& missionType,
                         int NPCId);
    RecordRef<GDETargetData> getTarget(int npcId);
    int getTargetProgressNum(int targetIndex);
    int getMainTargetProgressNum();
    bool checkIfNpcCanDispatchTarget(int npcId);
    /// In dimension 0, while a guide target (given by members 3 to 7) is open, the answer is no.
    bool checkIfPlayerFinishGuideTarget();

    void addTargetCoucilTargetCompleteNum();
    void addTargetForgeNum(const std::string& forgeType, int forgeNum);
    void addTargetForgeWeaponNum(BXConstants::HandheldType type, int forgeLevel, int forgeNum);
    void addTargetHireNum();
    /// Also advances the "hireKnight" targets, once each.
    void addCareerHireNum(const std::string& careerType);
    void addTrainKnightNum();
    void addRarity3HireNum();
    void addTargetBuyNum();

    /// The stored names of the weapon missions and of the careers' hire missions; empty for the others.
    std::string getTargetHandheldForgeType(BXConstants::HandheldType type);
    std::string getCareerHireType(CareerType type);
};

}  // namespace tw
