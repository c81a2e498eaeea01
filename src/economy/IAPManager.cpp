/*
 * Carries purchases between the platform's service and the store window. The first instance to
 * wake registers itself, its start sets up the service with this object as listener, and every
 * frame then calls the service's deliver. A buy request goes through once OnInitialized has been
 * heard and the product is available; the outcome comes back through ProcessPurchase or
 * OnPurchaseFailed. Since this object outlives scenes, the store window is looked up again
 * whenever the reference to it is empty.
 */
#include "economy/IAPManager.hpp"

#include <iostream>

#include "economy/StoreWindowScript.hpp"
#include "engine/Scene.hpp"
#include "platform/Settings.hpp"

IAPManager& IAPManager::addTo(Scene& scene) {
    return scene.createObject("IAPManager").addComponent<IAPManager>();
}

void IAPManager::awake() {
    // A duplicate leaves before registered_ is set, which keeps its start from setting up a second
    // service and its onDestroy from detaching anything.
    if (instance && instance.get() != this) {
        scene().destroy(gameObject());
        return;
    }
    instance = this;
    registered_ = true;
    gameObject().dontDestroyOnLoad();
}

void IAPManager::start() {
    if (!registered_ || initialized_) return;
    InitializePurchasing();
    if (GameObject* store = scene().findWithTag("Store"))
        if (auto* script = store->getComponent<StoreWindowScript>()) storeWindowScript = script;
}

void IAPManager::InitializePurchasing() {
    // An installed service takes precedence and is not owned here. Otherwise ownService_ holds the
    // one built from the settings, and service_ merely points at whichever is in use.
    service_ = PurchaseService::installed();
    if (!service_) {
        ownService_ = PurchaseService::fromSettings(Settings::get());
        service_ = ownService_.get();
    }
    service_->initialize({{coin500, ProductType::Consumable}, {coin1500, ProductType::Consumable}}, *this);
}

void IAPManager::update() {
    if (service_) service_->deliver();
}

void IAPManager::onDestroy() {
    // The service was given a reference to this listener and, when installed from outside, can
    // outlive it.
    if (service_ && registered_) service_->detach(*this);
}

void IAPManager::setStoreWindow(StoreWindowScript& store) {
    // The reference is set before the redelivery, because ProcessPurchase needs a window to hand
    // the purchase to. Before start there is no service yet, and only the reference is kept.
    storeWindowScript = &store;
    if (service_) service_->redeliverPending();
}

StoreWindowScript* IAPManager::storeWindow() {
    if (!storeWindowScript)
        if (GameObject* store = scene().findWithTag("Store"))
            storeWindowScript = store->getComponent<StoreWindowScript>();
    return storeWindowScript.get();
}

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        std::clog << "BuyProductID FAIL. Not initialized.\n";
        // The player tapped a pack: say that it cannot be bought rather than nothing at all.
        if (StoreWindowScript* store = storeWindow()) store->showPurchaseUnavailablePopUp();
        return;
    }
    std::optional<Product> product = service_->product(productId);
    if (!product || !product->availableToPurchase) {
        std::clog << "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
                     "for purchase\n";
        if (StoreWindowScript* store = storeWindow()) store->showPurchaseUnavailablePopUp();
        return;
    }
    std::clog << "Purchasing product asychronously: '" << productId << "'\n";
    service_->initiatePurchase(productId);
}

void IAPManager::OnInitialized() {
    std::clog << "OnInitialized: PASS\n";
    initialized_ = true;
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    std::clog << "OnInitializeFailed InitializationFailureReason:" << PurchaseService::describe(reason)
              << "\n";
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const std::string& productId) {
    StoreWindowScript* store = storeWindow();
    if (!store) {
        std::clog << "ProcessPurchase: no store window to take '" << productId << "' yet; kept pending\n";
        // Pending keeps the purchase with the service until setStoreWindow asks for it again;
        // Complete here would close it with no coins credited.
        return PurchaseProcessingResult::Pending;
    }
    if (productId == coin500) {
        std::clog << "Give player 500 coins\n";
        store->onBuy500CoinsAnswer(true);
    } else if (productId == coin1500) {
        std::clog << "Give player 1500 coins\n";
        store->onBuy1500CoinsAnswer(true);
    } else {
        std::clog << "Purchase Failed\n";
        store->showErrorPopUp();
    }
    return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    std::clog << "OnPurchaseFailed: FAIL. Product: '" << productId
              << "', PurchaseFailureReason: " << PurchaseService::describe(reason) << "\n";
    // The player chose to cancel and needs no telling; any other failure is shown.
    if (reason == PurchaseFailureReason::UserCancelled) return;
    if (StoreWindowScript* store = storeWindow()) {
        // Both reasons mean the pack cannot be bought at all, so they share the pop-up
        // BuyProductID shows when it refuses a request.
        if (reason == PurchaseFailureReason::PurchasingUnavailable ||
            reason == PurchaseFailureReason::ProductUnavailable)
            store->showPurchaseUnavailablePopUp();
        else
            store->showPurchaseFailedPopUp();
    }
}
