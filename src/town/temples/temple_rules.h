#pragma once

#include <array>

#include "core/enums.h"
#include "core/number.h"
#include "data/buffs.h"

namespace tw::temples {

using TempleType = temple_kinds::TempleType;

inline constexpr int kMaxLevel = 10;
/// Levels below this are bought with elf stones, the rest with crystals.
inline constexpr int kCrystalFromLevel = 5;
/// A parent opens its children at this level.
inline constexpr int kOpensChildrenAt = 5;
inline constexpr int kNodes = 9;

enum class Currency { ElfStone, Crystal, None };

/// The price of the level after `level`; 0 at the top.
int price(int level);
Currency currency(int level);

/// A node's parents, `TempleType::NONE` where it has fewer than two.
std::array<TempleType, 2> parents(TempleType type);
/// Whether the node is open for a career with these saved levels.
bool isOpen(TempleType type, const std::array<int, kNodes>& levels);

enum class Refusal { None, CareerClosed, MaxLevel, ElfStonesShort, CrystalsShort };
Refusal refusal(bool careerOpen, int level, const Number& elfStones, const Number& crystals);

/// The skill a skill temple raises: its index among all careers' skills.
int skillIndex(CareerType career, TempleType type);
/// Whether the skill's number counts as a chance or a share of a stat rather than a flat value.
bool isPercentSkill(int skill);

}  // namespace tw::temples
