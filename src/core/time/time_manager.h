#pragma once

#include <functional>
#include <string>

#include "core/persistent_singleton.h"

namespace tw {

/// Whether the device's clock is trusted, which timed rewards ask before they pay out. Nothing compares the clock with
/// the network, so the flag is true from the title scene on.
class EHTimeManager : public PersistentSingleton<EHTimeManager> {
public:
    bool flag = false;
    /// A web time service whose answer holds "yyyy-MM-dd HH:mm:ss" in double quotes. Nothing asks it, so none is named.
    std::string timeURL;

    /// Trusts the clock. `showMsg` is not used.
    void checkRealNetTime(bool showMsg);
    /// Trusts the clock, then warns if it is still not trusted, which it never is.
    void Test();
    /// The box that a timed reward shows instead of paying out while the clock is not trusted.
    static void popMsg();
};

/// The check of the device's clock against a time server, which the game never makes.
namespace NTPDateTime {

/// Answers true at once, without a query.
void CheckNTPTime(const std::function<void(bool)>& callback);
/// The low 32 bits, with their byte order reversed.
unsigned SwapEndianness(unsigned long long value);

}  // namespace NTPDateTime

}  // namespace tw
