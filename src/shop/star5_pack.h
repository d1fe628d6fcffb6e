#pragma once

#include <string>

namespace tw {

class BXBasicProperty;

/// The store's daily five-star knight pack, apart from the panel that sells it.
namespace star5pack {

/// Whether today's pack is already bought.
bool boughtToday();
/// What a paid pack gives: today becomes the day of the last purchase, and a five-star knight joins the roster (its
/// stats grown in `block`). Returns the knight's hash code.
int grant(BXBasicProperty& block);
/// The message that names the knight a pack brought.
std::string joinedText(int hashCode);

}  // namespace star5pack
}  // namespace tw
