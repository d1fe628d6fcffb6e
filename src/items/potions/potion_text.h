#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/number.h"

namespace tw {

/// What a battle potion's special text asks for: the function and its two values, with the magic-damage bonus
/// applied where it applies. A value the text does not give is left unset, so the caller keeps what it had.
struct PotionEffect {
    std::string functionName;
    Number param1;
    std::optional<Number> param2;
};

/// Reads "name:x", "name:x,y" or "a:x|b:y" for a magic-damage bonus of `magicPercent`; nothing for a text of more
/// than two parts or without a value.
std::optional<PotionEffect> parsePotionEffect(std::string_view specialStr, int magicPercent);

/// The item ids of the potions that may be aimed at fallen knights.
bool isRevivePotion(int potionId);

}  // namespace tw
