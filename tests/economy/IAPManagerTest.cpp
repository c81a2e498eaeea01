/*
 * Follows a coin-pack purchase from the store's buy button through IAPManager and the purchase
 * service to the credit, pop-up, cue and analytics event. The service comes from the settings
 * unless a test installs its own, and either choice has to be made before the scene sets up the
 * bridge. Answers arrive frames later, so tests run frames after each request. A completed
 * purchase is granted only when a store window is there to show it.
 */
#include <gtest/gtest.h>

#include "CapturedLog.hpp"
#include "EconomyScreenFixture.hpp"
#include "economy/IAPManager.hpp"
#include "economy/StoreWindowScript.hpp"
#include "platform/Settings.hpp"
#include "platform/TestPurchaseService.hpp"
#include "scenes/StoreWindow.hpp"

namespace {
// The store's coin packs through the purchase bridge, with the purchase service the settings
// choose (the desktop's unless a test says otherwise).
class IAPManagerTest : public EconomyScreenTest {
  protected:
    void SetUp() override {
        EconomyScreenTest::SetUp();
        Settings::install(&settings);
    }
    // The base tear-down destroys the engine, and with it the bridge, while settings and service
    // are still installed. The order matters because this class's own members are destroyed before
    // those of its base, so the engine must be gone by then.
    void TearDown() override {
        EconomyScreenTest::TearDown();
        Settings::install(nullptr);
        PurchaseService::install(nullptr);
    }

    // The store on its coins tab, the purchase service set up.
    void openCoinsTab() {
        openWindow(StoreWindow::build);
        frame();
        tap("CoinsTab");
        cues.clear();
    }
    void buyPack(const std::string& item) {
        tap(item + "/Container/BuyBtn");
        frame();  // the service answers in the frame after the request
    }
    bool popUpShown() { return shown("StoreWindow/ErrorPopUp"); }
    std::string popUpTitle() { return textOf("StoreWindow/ErrorPopUp/Container/Header/Title"); }
    std::string popUpText() { return textOf("StoreWindow/ErrorPopUp/Container/Text"); }
    // Leaves cues and events empty for the next case. A cancelled purchase shows no pop-up, so the
    // button is tapped only when there is one.
    void closePopUp() {
        if (popUpShown()) tap("ErrorPopUp/Container/OkBtn");
        cues.clear();
        Analytics::sink().clear();
    }

    Settings settings;
    // Outlives the engine, and so the bridge that holds it.
    TestPurchaseService service;
};

TEST_F(IAPManagerTest, TheDesktopSellsNoCoinPacksAndSaysSo) {
    CapturedLog log;
    openCoinsTab();
    ASSERT_TRUE(IAPManager::instance);
    EXPECT_FALSE(IAPManager::instance->IsInitialized());
    // Both packs are tried because each has its own button, and each refusal must show its own
    // pop-up and play one cue.
    for (const char* pack : {"Buy500GoldItem", "Buy1500GoldItem"}) {
        SCOPED_TRACE(pack);
        buyPack(pack);
        ASSERT_TRUE(popUpShown());
        EXPECT_EQ(popUpTitle(), "Error");
        EXPECT_EQ(popUpText(), "Coin packs can't be bought here :(");
        EXPECT_EQ(cues, std::vector<std::string>{"BuyFail"});
        closePopUp();
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_NE(log.text().find("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"),
              std::string::npos);
    EXPECT_NE(log.text().find("BuyProductID FAIL. Not initialized."), std::string::npos);
}

TEST_F(IAPManagerTest, TheTestStoreSucceedsIsCancelledOrFailsOnCommand) {
    // Set before the store opens, since the service is chosen when the bridge is set up. The
    // outcome, in contrast, can be changed before every purchase.
    ASSERT_TRUE(settings.set("purchaseService", "test"));
    openCoinsTab();
    ASSERT_TRUE(IAPManager::instance->IsInitialized());
    const struct {
        std::string outcome;
        std::string pack;
        int coins;
        std::optional<std::string> popUp;  // its text, when one shows
        std::vector<std::string> events;
    } cases[] = {
        {"success", "Buy500GoldItem", 500, "transaction completed successfully :)", {"Buy500Coins"}},
        {"success", "Buy1500GoldItem", 1500, "transaction completed successfully :)", {"Buy1500Coins"}},
        {"cancel", "Buy500GoldItem", 0, std::nullopt, {}},
        {"fail", "Buy1500GoldItem", 0, "The purchase did not go through :(", {}},
        {"fail", "Buy500GoldItem", 0, "The purchase did not go through :(", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome + " " + c.pack);
        ASSERT_TRUE(settings.set("testPurchaseOutcome", c.outcome));
        // The balance carries over between cases, so each one is checked by its difference: 500,
        // then 1500 more, then nothing three times, which leaves 2000.
        const int before = coins();
        buyPack(c.pack);
        EXPECT_EQ(coins(), before + c.coins);
        EXPECT_EQ(eventNames(), c.events);
        // Stops the test on a mismatch, because the texts read below exist only while the pop-up
        // is shown.
        ASSERT_EQ(popUpShown(), c.popUp.has_value()) << "a paid pack is never granted without a word";
        if (c.popUp) {
            EXPECT_EQ(popUpText(), *c.popUp);
            EXPECT_EQ(cues, std::vector<std::string>{c.coins > 0 ? "BuySuccessful" : "BuyFail"});
            EXPECT_EQ(textOf("StoreWindow/Container/Balance/Amount"), std::to_string(coins()));
        }
        closePopUp();
    }
    EXPECT_EQ(coins(), 2000);
}

TEST_F(IAPManagerTest, APurchaseCompletedWithNoStoreWindowWaitsForOneAndIsGrantedOnce) {
    // Installed by hand so that the test can ask the service which products were requested.
    PurchaseService::install(&service);
    // A scene with the bridge but no store window, so a completed purchase has nobody to take it.
    engine->scenes().add("Bare", [](Scene& scene) {
        SceneStage::addScreenStage(scene);
        IAPManager::addTo(scene);
    });
    open("Bare");
    frame();
    ASSERT_TRUE(IAPManager::instance && IAPManager::instance->IsInitialized());
    IAPManager::instance->BuyCoin1500();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coins(), 0) << "nobody there to show the purchase";
    EXPECT_EQ(service.requested(), std::vector<std::string>{"coin_1500"});

    // The waiting purchase outlives the change of scene. Once the store window is active it takes
    // the purchase, and credit, pop-up and event all follow from that.
    openWindow(StoreWindow::build);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(popUpText(), "transaction completed successfully :)");
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Buy1500Coins"});
    EXPECT_EQ(engine->scene().findObjectsOfType<IAPManager>().size(), 1u) << "the menu's copy went";

    // Loads the store anew: a fresh window asks again for a waiting purchase and must find none,
    // so the balance stays at 1500.
    open("Screens");
    window().setActive(true);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(coins(), 1500) << "taken once, never again";
}

TEST_F(IAPManagerTest, ACompletedPurchaseOfAnotherProductGrantsNothing) {
    ASSERT_TRUE(settings.set("purchaseService", "test"));
    openCoinsTab();
    // Product ids must match exactly: neither a longer id that begins with a known one nor the
    // same id in capitals is accepted. Both are still answered with Complete, while the player
    // gets the error pop-up and no coins.
    EXPECT_EQ(IAPManager::instance->ProcessPurchase("coin_500x"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(IAPManager::instance->ProcessPurchase("COIN_500"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(popUpTitle(), "Error");
    EXPECT_TRUE(eventNames().empty());
}
}  // namespace
