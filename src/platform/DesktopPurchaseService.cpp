/*
 * Answers setup and every purchase with a PurchasingUnavailable failure, passed to the listener
 * through post(), and knows no product.
 */
#include "platform/DesktopPurchaseService.hpp"

std::optional<Product> DesktopPurchaseService::product(const std::string&) const {
    return std::nullopt;
}

void DesktopPurchaseService::initiatePurchase(const std::string& id) {
    // id is captured by value, so the callback holds its own copy.
    post([id](PurchaseListener& listener) {
        listener.OnPurchaseFailed(id, PurchaseFailureReason::PurchasingUnavailable);
    });
}

void DesktopPurchaseService::setUp(const std::vector<ProductDefinition>&) {
    setInitialized(false);
    post([](PurchaseListener& listener) {
        listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    });
}
