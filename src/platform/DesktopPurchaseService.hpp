#pragma once

#include "platform/PurchaseService.hpp"

// The desktop's purchase service: no store here sells coin packs, and it says so. Setting up
// fails with PurchasingUnavailable and every purchase fails the same way; nothing is ever sold,
// so no coins can be granted through it.
class DesktopPurchaseService : public PurchaseService {
  public:
    std::optional<Product> product(const std::string& id) const override;
    void initiatePurchase(const std::string& id) override;

  protected:
    void setUp(const std::vector<ProductDefinition>& products) override;
};
