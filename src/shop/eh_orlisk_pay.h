#pragma once

#include <string>

#include "core/persistent_singleton.h"

namespace tw {

/// The partner edition's payment component. It holds the partner login for the whole run, so that the title, the
/// restore and a later payment all see the same account.
class EHOrliskPay : public PersistentSingleton<EHOrliskPay> {
public:
    /// The partner user id of the logged-in partner account; empty before a login.
    std::string p_userId;
};

}  // namespace tw
