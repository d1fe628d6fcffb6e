#pragma once

#include <string_view>

namespace tw {

/// The driver's lines from the first launch to free play at home.
extern const std::string_view kOpeningScript;

}  // namespace tw
