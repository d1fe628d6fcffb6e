#pragma once

#include <string>

#include "core/persistent_singleton.h"

namespace tw {

/// The game's side of the platform store: it registers the products once a launch, asks their prices, buys one at a
/// time and grants each purchase the store confirms, once.
class Purchaser : public PersistentSingleton<Purchaser> {
public:
    /// The product that gives the subscription.
    static const std::string& subscriptionId();
    /// The product that gives the daily five-star knight pack.
    static const std::string& star5Id();

    void InitializePurchasing();
    /// Empty for an unknown product or before `InitializePurchasing`.
    std::string GetProductPrice(const std::string& productId) const;
    /// False, and nothing bought, while another purchase waits for its answer or the product has no price.
    bool BuyProductID(const std::string& productId);
    bool waiting() const { return !_waitingFor.empty(); }

private:
    void update() override;
    void grant(const std::string& productId);
    void grantSubscription();
    void grantStar5Pack();

    std::string _waitingFor;
};

}  // namespace tw
