/*
 * Queues a store's answers and hands them to one listener later, so a request does not call back
 * into its caller. answers_ holds the calls waiting for deliver(), while pending_ holds the ids of
 * completed purchases until the listener answers Complete or confirms them. A derived service
 * feeds both through post() and postCompleted().
 */
#include "platform/PurchaseService.hpp"

#include <algorithm>

#include "platform/DesktopPurchaseService.hpp"
#include "platform/Settings.hpp"
#include "platform/TestPurchaseService.hpp"

std::unique_ptr<PurchaseService> PurchaseService::fromSettings(const Settings& settings) {
    if (settings.purchaseService() == "test") return std::make_unique<TestPurchaseService>();
    return std::make_unique<DesktopPurchaseService>();
}

std::string_view PurchaseService::describe(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view PurchaseService::describe(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

void PurchaseService::initialize(const std::vector<ProductDefinition>& products, PurchaseListener& listener) {
    listener_ = &listener;
    // Answers posted during set-up are queued ahead of the redelivered purchases, so
    // TestPurchaseService's OnInitialized is heard first.
    setUp(products);
    // A store hands over what was bought and never taken as soon as it is set up again.
    redeliverPending();
}

void PurchaseService::confirmPendingPurchase(const std::string& id) {
    // Only the first match goes, since pending_ holds one entry per purchase: with "a" bought
    // twice it is {a, a}, and one confirmation leaves {a}. An unknown id changes nothing.
    if (auto found = std::find(pending_.begin(), pending_.end(), id); found != pending_.end())
        pending_.erase(found);
}

void PurchaseService::redeliverPending() {
    for (const std::string& id : pending_) post([this, id](PurchaseListener&) { handOver(id); });
}

void PurchaseService::postCompleted(const std::string& id) {
    pending_.push_back(id);
    post([this, id](PurchaseListener&) { handOver(id); });
}

void PurchaseService::handOver(const std::string& id) {
    // Taken or confirmed meanwhile (a second hand-over queued by redeliverPending).
    if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) return;
    if (listener_ && listener_->ProcessPurchase(id) == PurchaseProcessingResult::Complete)
        confirmPendingPurchase(id);
}

void PurchaseService::deliver() {
    // Answers queued while delivering wait for the next call.
    std::deque<std::function<void(PurchaseListener&)>> due;
    // Swapping empties answers_ first, so an answer that posts another cannot disturb the loop.
    // listener_ is read again for each answer because one may detach it; the rest are then
    // dropped, but completed purchases stay in pending_.
    due.swap(answers_);
    for (auto& answer : due)
        if (listener_) answer(*listener_);
}

void PurchaseService::detach(const PurchaseListener& listener) {
    // A listener already replaced by a later initialize() does not disconnect its successor.
    if (listener_ == &listener) listener_ = nullptr;
}
