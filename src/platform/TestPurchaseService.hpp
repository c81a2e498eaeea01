#pragma once

#include <string>
#include <vector>

#include "platform/PurchaseService.hpp"

// A stand-in store for tests and demos, chosen by the developer setting purchaseService "test".
// It sets up at once and sells the products it was given; each purchase ends as the setting
// testPurchaseOutcome says at the moment it is asked for: "success" (the purchase completes),
// "cancel" (the player cancelled: UserCancelled) or "fail" (PaymentDeclined). A completed purchase
// the game answers with Pending is kept and handed over again, as a real store does, until the
// game takes it, but only for the life of the process.
class TestPurchaseService : public PurchaseService {
  public:
    std::optional<Product> product(const std::string& id) const override;
    void initiatePurchase(const std::string& id) override;

    // Every purchase asked for so far, in order (for tests and the demo log).
    const std::vector<std::string>& requested() const { return requested_; }

  protected:
    void setUp(const std::vector<ProductDefinition>& products) override;

  private:
    std::vector<ProductDefinition> products_;
    std::vector<std::string> requested_;
};
