/*
 * Plays the part of a product store in memory: products are registered, priced from a fixed table
 * and bought without payment. Buying only queues a reply, which comes out through `takeReplies`
 * once it is due.
 */
#include "platform/purchase_store.h"

#include <algorithm>

namespace tw {

std::shared_ptr<PurchaseStore> PurchaseStore::makeDefault() {
    return std::make_shared<LocalPurchaseStore>();
}

LocalPurchaseStore::LocalPurchaseStore() {
    // Shown prices only: the stand-in charges nothing.
    const char* const stems[][2] = {
        {"gem50", "0.99"},  {"gem300", "4.99"}, {"gem800", "9.99"},    {"gift", "1.99"},      {"doublecoin", "2.99"},
        {"fond", "4.99"},   {"summon", "9.99"}, {"giftdaily", "0.99"}, {"gem68", "0.99"},     {"gem98", "1.99"},
        {"gem328", "4.99"}, {"gem648", "9.99"}, {"star5", "4.99"},     {"monthcard", "4.99"}, {"new_class", "2.99"},
    };
    for (const auto& [stem, price] : stems) _prices[std::string("com.zudedirurivov.tarnwick.") + stem] = price;
}

void LocalPurchaseStore::initialize(const std::vector<std::string>& productIds) {
    ++_initializations;
    // May be called again: new products are added to the earlier ones, and a repeated id is kept
    // once.
    for (const std::string& id : productIds)
        if (std::find(_registered.begin(), _registered.end(), id) == _registered.end()) _registered.push_back(id);
}

std::string LocalPurchaseStore::price(const std::string& productId) const {
    // Being in the table is not enough: "0.99" is told as "US$0.99" only once its product is
    // registered.
    if (!initialized() || std::find(_registered.begin(), _registered.end(), productId) == _registered.end()) return {};
    const auto found = _prices.find(productId);
    return found == _prices.end() ? std::string() : "US$" + found->second;
}

void LocalPurchaseStore::buy(const std::string& productId) {
    // An empty price marks a product that cannot be bought; it still gets a reply, a failed one.
    // The outcome is settled here, so changing `failPurchases` later leaves waiting replies as
    // they are.
    const bool known = !price(productId).empty();
    _pending.post({productId, known && !failPurchases}, delay + 1);
}

std::vector<PurchaseReply> LocalPurchaseStore::takeReplies() {
    return _pending.takeDue();
}

}  // namespace tw
