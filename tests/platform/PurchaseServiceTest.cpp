/*
 * Covers two purchase services and the setting that picks between them. The listener hears the
 * answers to initialize and initiatePurchase when deliver is called, not before, so the tests
 * compare the recorded lines and their order. A purchase answered with Pending stays open, and
 * redeliverPending offers it again, until it is completed or confirmed. The fixture installs its
 * own settings for the length of a test, since the test service takes its outcome from the
 * installed ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DesktopPurchaseService.hpp"
#include "platform/Settings.hpp"
#include "platform/TestPurchaseService.hpp"

namespace {
// Writes down what it hears; answers completed purchases as told.
struct Listener : PurchaseListener {
    std::vector<std::string> heard;
    // Returned for each purchase handed over, so a test sets it before the deliver call it is
    // meant for.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized() override { heard.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        heard.push_back("initialize failed " + std::string(PurchaseService::describe(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const std::string& id) override {
        heard.push_back("bought " + id);
        return answer;
    }
    void OnPurchaseFailed(const std::string& id, PurchaseFailureReason reason) override {
        heard.push_back("failed " + id + " " + std::string(PurchaseService::describe(reason)));
    }
};

const std::vector<ProductDefinition> kPacks{{"coin_500"}, {"coin_1500"}};

class PurchaseServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { Settings::install(&settings); }
    // Runs before the fixture's members are destroyed, so the installed pointer does not outlive
    // the settings.
    void TearDown() override { Settings::install(nullptr); }
    Settings settings;
    Listener listener;
};

TEST_F(PurchaseServiceTest, TheDesktopServiceSellsNothingAndAnswersOnlyWhenDelivering) {
    DesktopPurchaseService desktop;
    desktop.initialize(kPacks, listener);
    // Asked for before the listener has heard that initializing failed. Both answers wait, and
    // arrive in the order of the calls.
    desktop.initiatePurchase("coin_500");
    EXPECT_TRUE(listener.heard.empty()) << "nothing is answered within the call";
    desktop.deliver();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialize failed PurchasingUnavailable",
                                                        "failed coin_500 PurchasingUnavailable"}));
    EXPECT_FALSE(desktop.isInitialized());
    EXPECT_FALSE(desktop.product("coin_500"));
}

TEST_F(PurchaseServiceTest, TheTestServiceEndsEachPurchaseAsTheSettingSaysWhenItIsAskedFor) {
    TestPurchaseService store;
    store.initialize(kPacks, listener);
    // Products can be looked up right after initialize, before deliver has told the listener.
    ASSERT_TRUE(store.product("coin_1500") && store.product("coin_1500")->availableToPurchase);
    EXPECT_FALSE(store.product("coin_42"));
    for (const char* outcome : {"success", "cancel", "fail"}) {
        // The outcome is fixed when the purchase is asked for. Three requests under three settings
        // therefore end as bought, UserCancelled and PaymentDeclined, though all are delivered
        // later in one go.
        ASSERT_TRUE(settings.set("testPurchaseOutcome", outcome));
        store.initiatePurchase("coin_500");
    }
    ASSERT_TRUE(settings.set("testPurchaseOutcome", "success"));  // too late for the three above
    // Not among the packs, so it fails even though the setting says success.
    store.initiatePurchase("coin_42");
    store.deliver();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "initialized", "bought coin_500", "failed coin_500 UserCancelled",
                                  "failed coin_500 PaymentDeclined", "failed coin_42 ProductUnavailable"}));
}

TEST_F(PurchaseServiceTest, APurchaseLeftPendingIsHandedOverAgainUntilTaken) {
    TestPurchaseService store;
    store.initialize(kPacks, listener);
    listener.answer = PurchaseProcessingResult::Pending;
    store.initiatePurchase("coin_500");
    store.deliver();
    // Puts the open purchase up for delivery again; the listener hears it at the next deliver. One
    // purchase thus gives two "bought" lines.
    store.redeliverPending();
    store.deliver();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"initialized", "bought coin_500", "bought coin_500"}));

    listener.heard.clear();
    listener.answer = PurchaseProcessingResult::Complete;
    store.redeliverPending();
    store.redeliverPending();  // asked twice, still one purchase
    store.deliver();
    // The answer was Complete this time, which closed the purchase, so there is nothing left to
    // hand over.
    store.redeliverPending();
    store.deliver();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"bought coin_500"});

    // A purchase confirmed later is not handed over again either.
    listener.heard.clear();
    listener.answer = PurchaseProcessingResult::Pending;
    store.initiatePurchase("coin_1500");
    store.deliver();
    // Closes a purchase the listener had left open, without another call to the listener.
    store.confirmPendingPurchase("coin_1500");
    store.redeliverPending();
    store.deliver();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"bought coin_1500"});
}

TEST_F(PurchaseServiceTest, TheSettingsChooseTheServiceAndRefuseAnUnknownOne) {
    // The cast gives null for any other type of service, so this checks which class was made from
    // the default settings.
    EXPECT_NE(dynamic_cast<DesktopPurchaseService*>(PurchaseService::fromSettings(settings).get()), nullptr);
    ASSERT_TRUE(settings.set("purchaseService", "test"));
    EXPECT_NE(dynamic_cast<TestPurchaseService*>(PurchaseService::fromSettings(settings).get()), nullptr);
    EXPECT_FALSE(settings.set("purchaseService", "google-play"));
    EXPECT_FALSE(settings.set("testPurchaseOutcome", "maybe"));
    // A refused value leaves the setting as it was, here at its default.
    EXPECT_EQ(settings.testPurchaseOutcome(), "success");
}
}  // namespace
