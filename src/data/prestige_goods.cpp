/*
 * Records what the player has bought for good: relics are marked in the player's relic list, rides
 * fill one of three slots, and special tools set flags or counts. The keep flags set here are what
 * the rebirth code reads to decide what it spares. No method takes payment or tests the price, and
 * raising a level does not test ownership, so the caller decides which calls a purchase needs.
 */
#include "data/prestige_goods.h"

#include "data/area_access.h"

namespace tw {
namespace {

constexpr std::size_t kRelicChoices = 3;
constexpr int kKnightsPerSlotTool = 3;

using RideSlot = Field<RecordRef<GDERelicData>> GDEPlayerData::*;
// Slots and keys are parallel, both indexed by the value of RideType; a new ride needs an entry at
// the same position in each.
constexpr RideSlot kRideSlots[] = {&GDEPlayerData::ride1, &GDEPlayerData::ride2, &GDEPlayerData::ride3};
constexpr const char* kRideKeys[] = {"RelicRide1", "RelicRide2", "RelicRide3"};

bool isRide(ride_kinds::RideType type) {
    // The cast turns a negative value into a very large one, so this one comparison rejects both
    // ends of the range.
    return static_cast<unsigned>(type) < std::size(kRideSlots);
}

}  // namespace

std::vector<RecordRef<GDERelicData>> DataPrestigeGoods::getRelicsOwned() {
    std::vector<RecordRef<GDERelicData>> owned;
    for (const RecordRef<GDERelicData>& relic : area::player().relics()) {
        if (relic->isOwned()) owned.push_back(relic);
    }
    return owned;
}

// Follows the order of the stored list, so the same relics are offered until one of them is
// bought. With relics 1 to 5 and 2 owned, the offer is 1, 3 and 4; with fewer than three left it
// is shorter, or empty.
std::vector<RecordRef<GDERelicData>> DataPrestigeGoods::getRelicsNotOwned() {
    std::vector<RecordRef<GDERelicData>> offered;
    for (const RecordRef<GDERelicData>& relic : area::player().relics()) {
        if (offered.size() == kRelicChoices) break;
        if (!relic->isOwned()) offered.push_back(relic);
    }
    return offered;
}

// An id that no relic has changes nothing, and nothing tells the caller so.
void DataPrestigeGoods::setRelicOwned(int id) {
    for (const RecordRef<GDERelicData>& relic : area::player().relics()) {
        if (relic->id() == id) relic->isOwned(true);
    }
}

void DataPrestigeGoods::addRelicOwnedLevel(int id) {
    for (const RecordRef<GDERelicData>& relic : area::player().relics()) {
        if (relic->id() == id) relic->upLv.add(1);
    }
}

void DataPrestigeGoods::setRideOwned(ride_kinds::RideType type) {
    if (!isRide(type)) return;
    const auto index = static_cast<std::size_t>(type);
    RecordRef<GDERelicData> ride = makeRecord<GDERelicData>(kRideKeys[index]);
    ride->isOwned(true);
    (area::player().*kRideSlots[index])(std::move(ride));
}

void DataPrestigeGoods::addRideLevel(ride_kinds::RideType type) {
    if (!isRide(type)) return;
    // The slot is empty until setRideOwned has filled it, and then there is no level to raise.
    if (const RecordRef<GDERelicData>& ride = (area::player().*kRideSlots[static_cast<std::size_t>(type)])()) {
        ride->upLv.add(1);
    }
}

void DataPrestigeGoods::setSpecialToolOwned(special_tools::ToolType type) {
    using Tool = special_tools::ToolType;
    GDEPlayerData& player = area::player();
    switch (type) {
        case Tool::keepJob: player.keepJob(true); break;
        case Tool::keepForge: player.keepForge(true); break;
        case Tool::keepDeco: player.keepDeco(true); break;
        case Tool::keepKnightsLv: player.keepKnightsLv(true); break;
        case Tool::keepCoin: player.keepCoin(true); break;
        case Tool::upStarKey: player.upStarKey(true); break;
        case Tool::addKnightNum:
            // Unlike the flags above, this tool adds up: two purchases give a count of 2 and a
            // roster cap raised by 6. Count and cap are stored apart, so both must change
            // together.
            player.addKnightNum.add(1);
            area::manager().changeMaxKnightHireNum(kKnightsPerSlotTool);
            break;
    }
}

}  // namespace tw
