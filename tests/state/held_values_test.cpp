#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "drive/driver.h"
#include "platform/log.h"
#include "platform/services.h"
#include "state/record_store.h"

namespace tw {
namespace {

constexpr int kMostInt = std::numeric_limits<int>::max();
constexpr int kLeastInt = std::numeric_limits<int>::min();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Gold as the game writes it: decimal digits, or nothing for none.
bool isGoldText(const SavedValue* value) {
    if (!value) return true;
    const auto* text = std::get_if<SavedText>(value);
    return text && text->str().find_first_not_of("0123456789") == std::string::npos;
}

// Values that a save may hold but that no play writes, each stored in a kingdom with a knight, then played through two
// starts at home and in the level select: none breaks the game's arithmetic, and each reads back within what its rules
// can reach, or the copy is taken as damaged and does not load.
TEST(HeldValues, ValuesOutsideTheirRulesAreHeldToThemOrTheCopyIsDamaged) {
    const auto intIn = [](int least, int most) {
        return [least, most](const SavedValue* value) {
            const int* number = value ? std::get_if<int>(value) : nullptr;
            return number && *number >= least && *number <= most;
        };
    };
    const auto intIs = [](int expected) {
        return [expected](const SavedValue* value) {
            return value && std::get_if<int>(value) && std::get<int>(*value) == expected;
        };
    };
    const auto floatIn = [](float least, float most) {
        return [least, most](const SavedValue* value) {
            const float* number = value ? std::get_if<float>(value) : nullptr;
            return number && *number >= least && *number <= most;
        };
    };
    struct Case {
        const char* item;
        const char* field;
        SavedValue stored;
        std::function<bool(const SavedValue*)> readBack;
    };
    const std::vector<Case> cases = {
        {"playerData", "maxPassLevel", kMostInt, intIn(0, 2'000'000'000)},
        {"playerData", "maxPassLevel", kLeastInt, intIn(0, 2'000'000'000)},
        {"playerData", "kingdomLv", kMostInt, intIn(0, 100'000'000)},
        {"playerData", "kingdomLv", kLeastInt, intIn(0, 100'000'000)},
        {"playerData", "gem", kLeastInt, intIn(-2'000'000'000, 2'000'000'000)},
        {"playerData", "gem", 500.0f, intIs(500)},
        {"playerData", "gem", true, intIs(1)},
        {"playerData", "speedBattleTime", std::numeric_limits<float>::quiet_NaN(), floatIn(-1, 600)},
        {"playerData", "speedBattleTime", kInfinity, floatIn(-1, 600)},
        {"playerData", "speedBattleTime", -kInfinity, floatIn(-1, 600)},
        {"playerData", "n_coin", SavedText("NaN"), isGoldText},
        {"playerData", "n_coin", SavedText("abc"), isGoldText},
        {"playerData", "n_coin", SavedText("1e400"), isGoldText},
        // A knight of no id that a knight has: the copy is damaged, and the kingdom begins again without it.
        {"hero1", "id", kMostInt, [](const SavedValue* value) { return !value; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}.{} = {}", c.item, c.field, *convertValue<std::string>(c.stored)));
        DriveOptions options;
        options.scene = "HomeScene";
        Driver driver(options, [] { service<Log>().printFrom = Log::Level::Silent; });
        driver.run("until visible BattleButton\nhire 0 1\n");
        GDEDataManager::SaveValue(c.item, c.field, c.stored);
        for (int start = 0; start < 2; ++start) {
            driver.run("restart\nuntil visible BattleButton\ntap BattleButton\nuntil visible bossLvText\n");
        }
        const SavedItem* item = GDEDataManager::GetStored(c.item);
        const auto found = item ? item->find(c.field) : SavedItem::const_iterator();
        const SavedValue* value = item && found != item->end() ? &found->second : nullptr;
        EXPECT_TRUE(c.readBack(value)) << (value ? *convertValue<std::string>(*value) : "none");
        driver.close();
    }
}

}  // namespace
}  // namespace tw
