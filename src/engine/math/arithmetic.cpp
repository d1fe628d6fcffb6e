#include "engine/math/arithmetic.h"

#include <fmt/format.h>

namespace tw {

std::string floatText(float value) {
    // Negative zero would show its sign.
    return value == 0 ? "0" : fmt::format("{:.7G}", static_cast<double>(value));
}

}  // namespace tw
