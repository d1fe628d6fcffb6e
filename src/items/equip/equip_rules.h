#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/number.h"

namespace tw::equip {

inline constexpr std::string_view kEquipImagePath = "Sprites/EquipImage/";
inline constexpr std::string_view kEmptyImage = "Sprites/empty";

/// The item table of a cell kind (Armor, Sword, Shield, Stone) or of a slot kind.
std::string_view tableOf(BXConstants::ItemsType kind);
std::string_view tableOf(BXConstants::EquipType kind);
/// The frame and the backing of a rarity from 1 to 5; others get the plainest.
std::string rarityFrame(int rarity);
std::string rarityBack(int rarity);
/// "X3" for a stack of three; nothing for a single piece.
std::string countText(int num);

/// A piece's main stat as its own text shows it: the row's value at the upgrade level, raised by a positive relic
/// percent.
Number pieceStat(const Number& cell, int upLv, int percent);
/// The row's value at the upgrade level as a whole number: what the comparison and the power use.
int pieceValue(const Number& cell, int upLv);
/// The knight's total once the piece of value `value` replaces the worn one: (total + value f) - worn f.
Number totalWithPiece(const Number& total, int value, const Number& worn, int percent);
/// The knight's total once the worn piece comes off: total - worn f.
Number totalWithoutPiece(const Number& total, const Number& worn, int percent);

/// The stats that a piece adds beside the four main ones.
struct SecondaryStats {
    int CRI = 0;
    int CRIDmg = 0;
    int DODGE = 0;
    int DmgReduction = 0;
    int DmgReflection = 0;
    Number GoldRate;
    int MGRate = 0;
    Number HPRegenPerTurn;
};

/// The before and after line of every secondary stat that either side has; critical damage only beside critical
/// chance. The line is the game's own English and is not translated.
std::string statusChangedText(const SecondaryStats& before, const SecondaryStats& after);

}  // namespace tw::equip
