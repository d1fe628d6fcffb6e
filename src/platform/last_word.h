#pragma once

#include <exception>
#include <string>

namespace tw {

/// What the box that ends the game says: "Tarnwick cannot go on: " and why. The box is drawn by the display server
/// with its own fonts, which seldom hold Chinese (its characters come out as stray Latin letters), so it speaks the
/// English table's words whatever the game's language; standard error says the same.
std::string cannotGoOnMessage(const std::exception& error);

}  // namespace tw
