#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "platform/PurchaseService.hpp"

class Scene;
class StoreWindowScript;

// The bridge to the platform's purchase service for the two coin packs. One per process, on an
// object that survives scene loads; a second one removes its object. When it starts it declares
// the two consumables and sets the service up (the service the settings choose, or the one a test
// installed); the store window, found by the tag "Store" or registering itself when it starts,
// hears the completed purchases.
//
// Paid coins are never granted silently: a completed purchase reaches the store window, which
// credits the coins with its success pop-up. When no store window is there to take it, the
// purchase is left pending with the service and handed over again once one is.
class IAPManager : public Component, public PurchaseListener {
  public:
    static inline Ref<IAPManager> instance;
    static constexpr const char* coin500 = "coin_500";
    static constexpr const char* coin1500 = "coin_1500";

    Ref<StoreWindowScript> storeWindowScript;

    // One line for a scene builder: the object "IAPManager" with the bridge.
    static IAPManager& addTo(Scene& scene);

    void BuyCoin500() { BuyProductID(coin500); }
    void BuyCoin1500() { BuyProductID(coin1500); }
    // Before initialisation, or for a pack the service cannot sell, the store window's pop-up says so.
    void BuyProductID(const std::string& productId);
    bool IsInitialized() const { return initialized_; }
    // The store window that hears purchases from now on; purchases left pending are handed over.
    void setStoreWindow(StoreWindowScript& store);

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const std::string& productId) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

    PurchaseService* service() const { return service_; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void InitializePurchasing();
    StoreWindowScript* storeWindow();

    std::unique_ptr<PurchaseService> ownService_;
    PurchaseService* service_ = nullptr;
    bool initialized_ = false;
    bool registered_ = false;
};
