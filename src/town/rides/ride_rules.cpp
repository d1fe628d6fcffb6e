/*
 * Keeps the rides' price table and the stateless sums the cards use to price a level and limit a
 * jump.
 */
#include "town/rides/ride_rules.h"

#include <array>
#include <cstdint>

namespace tw::rides {

const RideInfo& info(RideType type) {
    // Indexed by the type's value without a bounds check, so rows follow the enum's order.
    static constexpr std::array<RideInfo, 3> kRides{{
        {"C7PassLv3", 100000, 1000000, 10},
        {"C7PassLv4", 200000, 2000000, 30},
        {"C7PassLv5", 300000, 5000000, 50},
    }};
    return kRides[static_cast<std::size_t>(type)];
}

// Price 100000 at level 3 gives 300000 + 30 + 4 = 300034.
Number upLvPrice(const Number& price, int lv) {
    const std::int64_t l = lv;
    return Number(price.ConvertNumberToLong() * l + 10 * l + (l - 1) * (l - 1));
}

int skip(int basicLv, int upLv, int addPerLv) {
    return basicLv + upLv * addPerLv;
}

UseOutcome useOutcome(int passed, int skipLevels, int best) {
    return passed + skipLevels < best ? UseOutcome::Jump : UseOutcome::AskToCapAtBest;
}

}  // namespace tw::rides
