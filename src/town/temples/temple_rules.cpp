/*
 * The rules of the temple tree as functions without state: what a level costs and in which
 * currency, which parents open a node, why a purchase is refused and which skill a node raises.
 * The panel uses them both for display and for buying, so the two agree.
 */
#include "town/temples/temple_rules.h"

#include <algorithm>

namespace tw::temples {
namespace {

// Indexed by the current level. The drop from 800000 to 50 is the change from elf stones to
// crystals at level 5.
constexpr std::array<int, kMaxLevel + 1> kPrices{1000, 5000, 30000, 400000, 800000, 50, 700, 3000, 8000, 20000, 30000};
constexpr int kSkillsPerCareer = 3;
// The skills whose label says they raise a rate.
constexpr std::array kRateSkills{3, 4, 5, 6, 7, 8, 21, 22, 23};

}  // namespace

int price(int level) {
    if (level < 0 || level >= kMaxLevel) return 0;
    return kPrices[static_cast<std::size_t>(level)];
}

Currency currency(int level) {
    if (level >= kMaxLevel) return Currency::None;
    return level < kCrystalFromLevel ? Currency::ElfStone : Currency::Crystal;
}

std::array<TempleType, 2> parents(TempleType type) {
    switch (type) {
        case TempleType::Hp: return {TempleType::Dodge, TempleType::CriDmg};
        case TempleType::Str: return {TempleType::CriDmg, TempleType::Cri};
        case TempleType::MgDmg: return {TempleType::Cri, TempleType::NONE};
        case TempleType::Skill1: return {TempleType::Hp, TempleType::NONE};
        case TempleType::Skill2: return {TempleType::Str, TempleType::NONE};
        case TempleType::Skill3: return {TempleType::MgDmg, TempleType::NONE};
        default: return {TempleType::NONE, TempleType::NONE};
    }
}

// Every parent must have reached level 5: Hp stays closed with Dodge at 5 and CriDmg at 4. NONE is
// tested first because it cannot index the levels; a node without parents is open.
bool isOpen(TempleType type, const std::array<int, kNodes>& levels) {
    return std::ranges::all_of(parents(type), [&](TempleType parent) {
        return parent == TempleType::NONE || levels[static_cast<std::size_t>(parent)] >= kOpensChildrenAt;
    });
}

Refusal refusal(bool careerOpen, int level, const Number& elfStones, const Number& crystals) {
    if (!careerOpen) return Refusal::CareerClosed;
    // The cap is tested before the balances, since at the top there is no currency and the price
    // is 0.
    if (level >= kMaxLevel) return Refusal::MaxLevel;
    if (currency(level) == Currency::ElfStone)
        return elfStones < Number(price(level)) ? Refusal::ElfStonesShort : Refusal::None;
    return crystals < Number(price(level)) ? Refusal::CrystalsShort : Refusal::None;
}

int skillIndex(CareerType career, TempleType type) {
    // Career 2 with Skill2, type 7, gives 2 * 3 + 7 % 3 = 7.
    return static_cast<int>(career) * kSkillsPerCareer + static_cast<int>(type) % kSkillsPerCareer;
}

bool isPercentSkill(int skill) {
    return std::ranges::find(kRateSkills, skill) != kRateSkills.end();
}

}  // namespace tw::temples
