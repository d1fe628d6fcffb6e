/*
 * Keeps the player's open targets and moves their progress counters. Targets live in the player
 * record reached through area::player(), so this code holds no state of its own. A target is filed
 * under the number of its giver, and look-ups walk the list for that number. The counter methods
 * differ only in the test they build: each hands a predicate and a step to one shared routine,
 * which applies them to the list and then to the main target.
 */
#include "data/targets.h"

#include <functional>

#include "data/area_access.h"

namespace tw {
namespace {

constexpr char kTargetKeySuffix[] = "target";
// Givers 0 to 2 count as council members; a higher number marks a guide target.
constexpr int kLastCouncilMember = 2;

using Matches = std::function<bool(const GDETargetData&)>;

/// Every open target that matches, then the main target if it does.
void advance(const Matches& matches, int step) {
    GDEPlayerData& player = area::player();
    for (const RecordRef<GDETargetData>& target : player.targets()) {
        if (matches(*target)) target->targetNum.add(step);
    }
    // The main target is held apart from the list and may be absent, so the null test has to come
    // before the predicate dereferences it.
    if (const RecordRef<GDETargetData>& main = player.mainTarget(); main && matches(*main)) main->targetNum.add(step);
}

// The lambda keeps only a view of the name, which is enough because advance runs it before
// returning and does not store it.
void advanceMission(std::string_view missionType, int step = 1) {
    advance([missionType](const GDETargetData& target) { return target.missionType() == missionType; }, step);
}

}  // namespace

// Nothing here looks for a target this giver already has, so ask checkIfNpcCanDispatchTarget
// first: with two from one giver, getTarget would only find the earlier one.
void DataTargets::addToTargetList(int id, const std::string& targetType, int targetId, const std::string& missionType,
                                  int NPCId) {
    GDEPlayerData& player = area::player();
    // Giver 2 gets the key "3target".
    RecordRef<GDETargetData> target = makeRecord<GDETargetData>(std::to_string(NPCId + 1) + kTargetKeySuffix);
    target->id(id);
    target->targetNum(0);
    target->targetID(targetId);
    target->targetType(targetType);
    target->missionType(missionType);
    target->NPCID(NPCId);
    // The move gives the record away, so every field has to be filled in before this point.
    player.targets().push_back(std::move(target));
    player.Set_targets();
}

RecordRef<GDETargetData> DataTargets::getTarget(int npcId) {
    for (const RecordRef<GDETargetData>& target : area::player().targets()) {
        if (target->NPCID() == npcId) return target;
    }
    return nullptr;
}

// The argument is the giver's number, not a position in the list. A result of 0 means either no
// progress or no open target.
int DataTargets::getTargetProgressNum(int targetIndex) {
    const RecordRef<GDETargetData> target = getTarget(targetIndex);
    return target ? target->targetNum() : 0;
}

int DataTargets::getMainTargetProgressNum() {
    const RecordRef<GDETargetData>& main = area::player().mainTarget();
    return main ? main->targetNum() : 0;
}

bool DataTargets::checkIfNpcCanDispatchTarget(int npcId) {
    return !getTarget(npcId);
}

// Outside dimension 0 the list is not consulted at all. Inside it, open targets from givers 1 and
// 5 give false because of the 5, while one from giver 1 alone gives true.
bool DataTargets::checkIfPlayerFinishGuideTarget() {
    if (area::manager().GetDimension() != 0) return true;
    for (const RecordRef<GDETargetData>& target : area::player().targets()) {
        if (target->NPCID() > kLastCouncilMember) return false;
    }
    return true;
}

void DataTargets::addTargetCoucilTargetCompleteNum() {
    advanceMission("coucilTarget");
}

void DataTargets::addTargetForgeNum(const std::string& forgeType, int forgeNum) {
    advance(
        [&](const GDETargetData& target) {
            return target.missionType() == "forge" && target.targetType() == forgeType;
        },
        forgeNum);
}

// For these missions targetID holds a forge level, and it must be equal: forging at level 4 does
// not advance a target that asks for level 3.
void DataTargets::addTargetForgeWeaponNum(BXConstants::HandheldType type, int forgeLevel, int forgeNum) {
    const std::string weapon = getTargetHandheldForgeType(type);
    advance(
        [&](const GDETargetData& target) {
            return target.missionType() == "forgeWeapon" && target.targetType() == weapon &&
                   target.targetID() == forgeLevel;
        },
        forgeNum);
}

void DataTargets::addTargetHireNum() {
    advanceMission("hire");
}

// The career is matched against the mission type itself, so the text has to be in the form
// getCareerHireType returns, such as "hireMage".
void DataTargets::addCareerHireNum(const std::string& careerType) {
    advance(
        [&](const GDETargetData& target) {
            return target.missionType() == careerType || target.missionType() == "hireKnight";
        },
        1);
}

void DataTargets::addTrainKnightNum() {
    advanceMission("trainKnight");
}

void DataTargets::addRarity3HireNum() {
    advanceMission("hireRarity");
}

void DataTargets::addTargetBuyNum() {
    advanceMission("buy");
}

// Some names differ from the enumerators, as with Axe and "forgeKnife" or CrossBow and "forgeGun".
// They are compared exactly with a target's stored type, so changing one stops existing targets
// from advancing.
std::string DataTargets::getTargetHandheldForgeType(BXConstants::HandheldType type) {
    using Handheld = BXConstants::HandheldType;
    switch (type) {
        case Handheld::Sword: return "forgeSword";
        case Handheld::Axe: return "forgeKnife";
        case Handheld::Wand: return "forgeWand";
        case Handheld::Bow: return "forgeBow";
        case Handheld::CrossBow: return "forgeGun";
        case Handheld::Shield: return "forgeShield";
        case Handheld::MagicBall: return "forgeMagicBall";
        default: return {};
    }
}

std::string DataTargets::getCareerHireType(CareerType type) {
    switch (type) {
        case CareerType::Soldier: return "hireSoldier";
        case CareerType::Mage: return "hireMage";
        case CareerType::Priest: return "hirePriest";
        case CareerType::Archer: return "hireArcher";
        case CareerType::Paladin: return "hirePaladin";
        case CareerType::Thief: return "hireThief";
        case CareerType::Tramp: return "hireTramp";
        case CareerType::Elf: return "hireElf";
        case CareerType::Angel: return "hireAngle";
        default: return {};
    }
}

}  // namespace tw
