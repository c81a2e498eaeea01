#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Settings;

// What a store sells: products by id. The game sells consumables only (coin packs).
enum class ProductType { Consumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    std::string id;
    bool availableToPurchase = false;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// What the game answers to a completed purchase: Complete (consumed, the store forgets it) or
// Pending (the game could not take it yet: the store keeps it and hands it over again).
enum class PurchaseProcessingResult { Complete, Pending };

// Hears a purchase service, always on the main thread from PurchaseService::deliver().
class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    // Answers to initialize(), and to initiatePurchase() (ProcessPurchase: a completed purchase to take).
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const std::string& productId) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

// A phone's in-app purchase service, as the game uses it: set up with the products, buy one by
// id, hear the result. Answers never come within the call that asked: they are queued and handed
// to the listener by deliver(), which the game calls once a frame on the main thread, so a
// purchase asked for in one frame is answered in the next one.
//
// The desktop has no store that sells coin packs. The default service (DesktopPurchaseService)
// says so to everything; a developer setting switches in TestPurchaseService, a stand-in store
// that succeeds, is cancelled or fails on command (docs/store-and-rewards.md).
class PurchaseService {
  public:
    virtual ~PurchaseService() = default;

    // The service the settings choose: purchaseService "test" gives a TestPurchaseService, anything
    // else the DesktopPurchaseService.
    static std::unique_ptr<PurchaseService> fromSettings(const Settings& settings);
    // A service installed by a test or tool, used instead of the one the settings choose (null:
    // none). The caller keeps ownership; the service must outlive whoever set up with it.
    static void install(PurchaseService* service) { installed_ = service; }
    static PurchaseService* installed() { return installed_; }

    // The reason's name ("PurchasingUnavailable"), for logs and reports.
    static std::string_view describe(InitializationFailureReason reason);
    static std::string_view describe(PurchaseFailureReason reason);

    // Sets the service up for `products`; the listener hears OnInitialized or OnInitializeFailed.
    virtual void initialize(const std::vector<ProductDefinition>& products, PurchaseListener& listener);
    virtual bool isInitialized() const { return initialized_; }
    // A product the service knows, with whether it can be bought now.
    virtual std::optional<Product> product(const std::string& id) const = 0;
    // Buys one of `id`; the listener hears ProcessPurchase or OnPurchaseFailed.
    virtual void initiatePurchase(const std::string& id) = 0;
    // Tells the service that a purchase answered with Pending has now been taken.
    virtual void confirmPendingPurchase(const std::string& id);
    // Hands every completed purchase the game has not taken yet to the listener again.
    void redeliverPending();

    // Hands the queued answers to the listener, in the order they arose.
    void deliver();
    // The listener goes away: nothing is handed to it any more.
    void detach(const PurchaseListener& listener);

  protected:
    // Called by initialize(): decides whether the service can sell, and posts the answer.
    virtual void setUp(const std::vector<ProductDefinition>& products) = 0;
    void post(std::function<void(PurchaseListener&)> answer) { answers_.push_back(std::move(answer)); }
    // A purchase that completed: handed over until the game takes it.
    void postCompleted(const std::string& id);
    void setInitialized(bool initialized) { initialized_ = initialized; }

  private:
    void handOver(const std::string& id);

    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    std::deque<std::function<void(PurchaseListener&)>> answers_;
    std::vector<std::string> pending_;  // completed, not yet taken by the game

    static inline PurchaseService* installed_ = nullptr;
};
