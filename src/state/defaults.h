#pragma once

#include <string_view>

#include "state/saved_value.h"

namespace tw {

/// The items of a defaults asset: a JSON map from item key to a map of fields. Throws when the text is not JSON.
SavedLayer parseDefaults(std::string_view json);

}  // namespace tw
