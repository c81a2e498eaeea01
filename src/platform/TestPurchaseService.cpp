/*
 * Simulates a store in memory: setUp() records what is sold, initiatePurchase() turns each request
 * into a queued failure or a completed purchase, and the base class passes the result on at a
 * later deliver().
 */
#include "platform/TestPurchaseService.hpp"

#include <algorithm>
#include <iostream>

#include "platform/Settings.hpp"

std::optional<Product> TestPurchaseService::product(const std::string& id) const {
    auto known = std::find_if(products_.begin(), products_.end(),
                              [&id](const ProductDefinition& p) { return p.id == id; });
    if (known == products_.end()) return std::nullopt;
    return Product{id, true};
}

void TestPurchaseService::initiatePurchase(const std::string& id) {
    // Recorded before the check, so unknown products appear in requested() too.
    requested_.push_back(id);
    if (!product(id)) {
        post(
            [id](PurchaseListener& l) { l.OnPurchaseFailed(id, PurchaseFailureReason::ProductUnavailable); });
        return;
    }
    // An outcome other than cancel or fail completes the purchase.
    const std::string& outcome = Settings::get().testPurchaseOutcome();
    std::clog << "test purchases: \"" << id << "\" ends with " << outcome << "\n";
    if (outcome == "cancel")
        post([id](PurchaseListener& l) { l.OnPurchaseFailed(id, PurchaseFailureReason::UserCancelled); });
    else if (outcome == "fail")
        post([id](PurchaseListener& l) { l.OnPurchaseFailed(id, PurchaseFailureReason::PaymentDeclined); });
    else
        postCompleted(id);
}

void TestPurchaseService::setUp(const std::vector<ProductDefinition>& products) {
    // A second set-up replaces the list, so ids missing from the new one become unavailable.
    products_ = products;
    setInitialized(true);
    std::clog << "test purchases: a stand-in store sells " << products.size()
              << " products; no real money is involved\n";
    post([](PurchaseListener& l) { l.OnInitialized(); });
}
