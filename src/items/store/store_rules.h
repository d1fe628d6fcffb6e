#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/helpers/table_rows.h"
#include "core/number.h"
#include "platform/date_time.h"

namespace tw {

/// The goods store's rules apart from its panels: what is drawn for each slot, and what the goods and offers cost.
namespace store {

inline constexpr int kGoodsCount = 12;
inline constexpr int kEquipSlots = 4;
inline constexpr int kPotionSlots = 4;
inline constexpr int kMaterialPack = 50;
inline constexpr int kRefreshGems = 10;
inline constexpr int kKeepsakeHandheld = 9999;
inline constexpr int kNoPotion = 99999;

/// The kind a slot sells: the first four draw one of the three equipment kinds, then four potions, then materials.
bool isEquipSlot(int slot);
BXConstants::ForgeType slotKind(int slot, int equipDraw);

/// The seed of one slot's draw: the slot plus ten times the clock read as the ten digits "MMddHHmmss", wrapping in
/// 32 bits, so two draws within one second give the same goods.
int goodsSeed(int slot, const DateTime& now);

/// Rarity weights of the three draws, in hundredths.
int drawEquipRarity();
int drawPotionRarity();
int drawMaterialRarity();

/// Row indexes of the pieces on offer at that rarity for the forge level: levels from one below it to two above it
/// within 1 to 10, never the keepsake handheld. Rarity 0 takes every rarity.
std::vector<int> equipCandidates(const Table& pieces, int rarity, int forgeLevel);
/// Row indexes of the potions of that rarity whose id `passes` (rarity 0 takes every rarity).
std::vector<int> potionCandidates(const Table& potions, int rarity,
                                  const std::function<bool(std::string_view)>& passes);
/// Only the common hunting materials are sold: 10001 to 10024 and 10048 to 10067.
bool materialCanSell(int id);
std::vector<int> materialCandidates(const Table& materials, int rarity);

/// The coins that the three gem offers of the coin page pay, by the gold bonus percent and the gold multiplier.
Number gem10Coins(int goldPerc);
/// The dynamic offer; outside 500,000 to 800,000 it falls back to 500,000.
Number gem100Coins(const Number& dynamicCoin, int ratio);
Number gem1000Coins(int goldPerc, int ratio);

/// A piece of equipment costs its gold price over 10,000 in gems, at least 1.
int equipGemPrice(const Number& goldPrice);
/// A pack of 50 materials costs 250 times one piece's gold price.
Number materialPackPrice(const Number& goldPrice);
/// What a card's item fetches when sold: the gold price over 50, at least 1.
Number cardSellPrice(const Number& goldPrice);

/// The class quest's purchase counter after one more purchase: it counts while the quest is at stage 1, up to 20.
int pugilistBuyCount(int pugilistLv, int count);

}  // namespace store
}  // namespace tw
