#pragma once

#include <string>

#include "core/number.h"
#include "data/prestige_goods.h"

namespace tw::rides {

using RideType = ride_kinds::RideType;

inline constexpr int kItemAddPerLv = 10;
inline constexpr int kMaxUpLevel = 9;

struct RideInfo {
    const char* nameKey;
    int buyPrice;  // elf stones
    int usePrice;  // coins
    int basicLv;   // levels skipped at level 1
};
const RideInfo& info(RideType type);

/// Elf stones to reach shown level `lv` from the buy price `price`: price × lv + 10 × lv + (lv − 1)².
Number upLvPrice(const Number& price, int lv);
/// The levels an owned ride skips at upgrade level `upLv`.
int skip(int basicLv, int upLv, int addPerLv = kItemAddPerLv);

/// What a use of the ride does from best passed level `passed`, never beyond the best level ever `best`: a jump
/// that stays below `best`, or a question whether to pay for stopping at `best`.
enum class UseOutcome { Jump, AskToCapAtBest };
UseOutcome useOutcome(int passed, int skipLevels, int best);

}  // namespace tw::rides
