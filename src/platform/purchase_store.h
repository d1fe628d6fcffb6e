#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/delayed_replies.h"

namespace tw {

/// What became of one purchase.
struct PurchaseReply {
    std::string productId;
    bool succeeded = false;
};

/// The platform's store of in-app products. A purchase only asks; the answer comes on a later frame, when the game
/// collects the replies with `takeReplies`.
class PurchaseStore {
public:
    virtual ~PurchaseStore() = default;

    /// Registers the products; prices are known from then on.
    virtual void initialize(const std::vector<std::string>& productIds) = 0;
    virtual bool initialized() const = 0;
    /// The product's price as the store writes it; empty for an unknown product or before `initialize`.
    virtual std::string price(const std::string& productId) const = 0;
    virtual void buy(const std::string& productId) = 0;
    virtual std::vector<PurchaseReply> takeReplies() = 0;

    static std::shared_ptr<PurchaseStore> makeDefault();
};

/// The stand-in store: it takes no money. Its prices come from a local table, and every purchase of a registered
/// product succeeds on the next frame but one, unless a test says it fails or waits.
class LocalPurchaseStore : public PurchaseStore {
public:
    LocalPurchaseStore();

    bool failPurchases = false;
    /// Further collections a reply waits before it is due.
    int delay = 0;

    void initialize(const std::vector<std::string>& productIds) override;
    bool initialized() const override { return _initializations > 0; }
    std::string price(const std::string& productId) const override;
    void buy(const std::string& productId) override;
    std::vector<PurchaseReply> takeReplies() override;

    int initializations() const { return _initializations; }

private:
    std::map<std::string, std::string> _prices;
    std::vector<std::string> _registered;
    DelayedReplies<PurchaseReply> _pending;
    int _initializations = 0;
};

}  // namespace tw
