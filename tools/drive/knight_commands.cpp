// `hire CAREER RARITY` owns one more knight of that career, drawn and stored as a hire in the tavern would: a quick way
// for a script to start from a save with a large company.
#include "data/stat_holders.h"
#include "drive/driver.h"
#include "knights/hire/hire_rules.h"
#include "knights/hire/knight_grant.h"

namespace tw {
namespace {

constexpr int kMostRarity = 5;
constexpr int kFirstHireGrade = 1;

const bool hireAdded = Driver::addCommand("hire", [](Driver& driver, ScriptLine& line) {
    const int career = static_cast<int>(line.number("CAREER"));
    const int rarity = static_cast<int>(line.number("RARITY"));
    line.end();
    if (rarity < 1 || rarity > kMostRarity) throw DriveError(fmt::format("RARITY is 1 to {}", kMostRarity));
    // The hire panels grow each drawn knight's stats in a block of their own; this one lasts for the hire alone.
    const Ref<Object> holder = Object::create("HireBlock");
    const Ref<BXHero> block = holder->add<BXHero>();
    storeDrawnKnight(
        *block, hire::DrawnKnight{
                    .id = hire::drawKnightId(career, rarity), .rarity = rarity, .exp = hire::drawExp(kFirstHireGrade)});
    holder->destroy();
    driver.step();
});

}  // namespace
}  // namespace tw
