#pragma once

#include <vector>

#include "engine/enum.h"
#include "state/record_ref.h"

namespace tw {

struct GDERelicData;

/// The rides' kinds; the ride card (`ride_kinds::RideType`) names the same enum.
namespace ride_kinds {
TW_ENUM(RideType, ride1, ride2, ride3);
}
/// The special tools' kinds; the tool card (`EHSingleSpecialTool::ToolType`) names the same enum.
namespace special_tools {
TW_ENUM(ToolType, keepJob, keepForge, keepDeco, keepKnightsLv, keepCoin, upStarKey, addKnightNum);
}

/// The goods that elf stones buy and a rebirth never takes: relics, rides and special tools. A purchase marks a good
/// owned every time, and raises its level only when it was owned before.
class DataPrestigeGoods {
public:
    std::vector<RecordRef<GDERelicData>> getRelicsOwned();
    /// The first three that are not owned.
    std::vector<RecordRef<GDERelicData>> getRelicsNotOwned();
    void setRelicOwned(int id);
    void addRelicOwnedLevel(int id);

    /// A ride bought again keeps the level stored under its key.
    void setRideOwned(ride_kinds::RideType type);
    void addRideLevel(ride_kinds::RideType type);

    /// Each knight-slot tool raises the stored roster cap by 3.
    void setSpecialToolOwned(special_tools::ToolType type);
};

}  // namespace tw
