#pragma once

#include "core/number.h"

namespace tw::train {

/// A training holds at most this many fodder knights.
constexpr int kMaxFodder = 8;

/// Coins for training a knight of `level` on `fodder` knights; dearer in steps as the knight grows.
int trainPrice(int fodder, int level);

/// The exp a fodder knight gives: twice a tenth of its own exp (at least 10), plus six to the power of its star,
/// which saturates at the largest 32-bit value from star 12 on.
Number trainExp(const Number& exp, int star);

}  // namespace tw::train
