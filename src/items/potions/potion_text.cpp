/*
 * Parses a potion's special text into a function name and up to two values, and tells revive
 * potions by their id range. The magic-damage bonus is applied here, so callers receive final
 * values.
 */
#include "items/potions/potion_text.h"

#include <vector>

#include "engine/strings.h"

namespace tw {
namespace {

// The first value of a two-value text that is written as it stands.
constexpr int kUnscaledMarker = 9999;
constexpr int kFirstRevivePotion = 10040;
constexpr int kLastRevivePotion = 10042;

struct Part {
    std::string name;
    std::vector<std::string> values;
};

// Needs a colon and a non-empty first value; "addHP" and "addHP:" both give nothing.
std::optional<Part> readPart(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    Part part{text.substr(0, colon), split(std::string_view(text).substr(colon + 1), ',')};
    if (part.values.empty() || part.values.front().empty()) return std::nullopt;
    return part;
}

}  // namespace

std::optional<PotionEffect> parsePotionEffect(std::string_view specialStr, int magicPercent) {
    const float m = 1 + static_cast<float>(magicPercent) / 100;
    const std::vector<std::string> parts = split(specialStr, '|');
    if (parts.empty() || parts.size() > 2) return std::nullopt;
    const std::optional<Part> first = readPart(parts[0]);
    if (!first) return std::nullopt;
    const Number x(first->values[0]);
    PotionEffect effect{first->name, x, std::nullopt};
    if (parts.size() == 2) {
        const std::optional<Part> second = readPart(parts[1]);
        if (!second) return std::nullopt;
        // The second part gives only its value, its name is not used: "addHP:50|addMP:20" at 10
        // percent becomes addHpAndMp with 55 and 22.
        if (effect.functionName == "addHP") effect.functionName = "addHpAndMp";
        effect.param1 = x * m;
        effect.param2 = Number(second->values[0]) * m;
        return effect;
    }
    if (first->values.size() == 1) {
        // A percentage heal stays as written.
        if (effect.functionName != "addHPPercentage") effect.param1 = x * m;
        return effect;
    }
    const bool keepFirst =
        x == Number(kUnscaledMarker) || effect.functionName == "addDef" || effect.functionName == "blind";
    if (!keepFirst) effect.param1 = x * m;
    // The second value is never scaled here: "hpRegenPerTurn:40,3" at 25 percent gives 50 and 3.
    effect.param2 = Number(first->values[1]);
    return effect;
}

bool isRevivePotion(int potionId) {
    return potionId >= kFirstRevivePotion && potionId <= kLastRevivePotion;
}

}  // namespace tw
