#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw {

/// The parameters and repeat counters in force at a place in a layout.
using LayoutVariables = std::map<std::string, std::string, std::less<>>;

/// Replaces each "${...}" in `text`. The braces hold a variable's name, or arithmetic over numbers and variables
/// (+ - * / % // == != < > and brackets), and may end in ":02" to pad a whole number with zeros.
/// Throws `std::invalid_argument` for an expression that cannot be read.
std::string substitute(std::string_view text, const LayoutVariables& variables);

}  // namespace tw
