/*
 * Buys from the store window at and around each price and compares coins, owned goods, energy
 * engine, sounds, analytics events and pop-up before and after. `tryToBuy` is the full path with
 * sound and pop-up, while the single `buy...` methods just report whether the sale went through.
 * Upgrades live in two places, the saved level and the running energy engine, and both have to
 * agree after a purchase. A test that reuses one window resets both through `forgetPurchases`.
 */
#include <gtest/gtest.h>

#include "EconomyScreenFixture.hpp"
#include "economy/StoreWindowScript.hpp"
#include "economy/VimtideManager.hpp"
#include "platform/PlayerPrefs.hpp"
#include "scenes/StoreWindow.hpp"
#include "ui/Button.hpp"

namespace {
using Item = StoreWindowScript::Item;
constexpr TimeValue kEnergy = TimeValue::energy;

// The store window over a stand-in menu, with the energy engine at 10 of 30.
class StoreTest : public EconomyScreenTest {
  protected:
    StoreWindowScript& openStore(int gold) {
        // Saved before the window is built, so the balance it first shows is already this amount.
        SaveAndLoad::setGoldAmount(gold);
        openWindow(StoreWindow::build);
        setEnergy(10);
        return store();
    }
    StoreWindowScript& store() { return *window().getComponent<StoreWindowScript>(); }

    // The engine offers only relative changes, so the difference is applied: from 30 to 10 it uses
    // 20. Adding stops at the capacity, so a larger target ends there.
    static void setEnergy(int amount) {
        const int now = VimtideManager::GetAmount(kEnergy);
        if (now > amount) VimtideManager::Use(kEnergy, now - amount);
        if (now < amount) VimtideManager::Add(kEnergy, amount - now);
    }
    // Back to a store where nothing was bought: the save store emptied, the engine at its defaults.
    void forgetPurchases() {
        PlayerPrefs::DeleteAll();
        // Emptying the saves does not reach values the running engine holds, so they are put back
        // by hand. Despite the name, the call takes the new capacity itself and not an increment.
        // It comes before the energy is set, because the capacity limits what can be added.
        VimtideManager::IncreaseMaxEnergy(kEnergy, 30);
        VimtideManager::IncreaseEnergyRefreshSpeed(kEnergy, 10);
        setEnergy(10);
        // Redraws from the emptied saves, so that no "Max", "Saved" or disabled button is left
        // over from the purchase before.
        store().initPriceLabels();
        cues.clear();
        Analytics::sink().clear();
    }

    std::string popUpTitle() { return textOf("StoreWindow/ErrorPopUp/Container/Header/Title"); }
    std::string popUpText() { return textOf("StoreWindow/ErrorPopUp/Container/Text"); }
    bool played(const std::string& cue) const {
        return std::find(cues.begin(), cues.end(), cue) != cues.end();
    }

    // Everything a purchase can change, to compare before and after.
    struct Holdings {
        // These initialisers read the live state, so declaring a `Holdings` takes a snapshot at
        // that very point; moving the declaration changes what is compared. Coins are left out
        // because a sale changes them by design, and they are checked separately.
        int capacityLevel = SaveAndLoad::getMaxEnergyCapacityLevel();
        int refreshLevel = SaveAndLoad::getRefreshSpeedLevel();
        int capacity = VimtideManager::GetMaxAmount(kEnergy);
        int refresh = VimtideManager::GetEnergyRefreshSpeed(kEnergy);
        int energy = VimtideManager::GetAmount(kEnergy);
        bool yellow = SaveAndLoad::isBoughtYellowDuck();
        bool white = SaveAndLoad::isBoughtWhiteDuck();
        bool green = SaveAndLoad::isBoughtGreenDuck();
        int hammers = SaveAndLoad::getAmountOfHammers();
        // Compares member by member, so a field added above joins every comparison by itself.
        bool operator==(const Holdings&) const = default;
    };
};

TEST_F(StoreTest, AFreshInstallShowsEveryPriceAndSellsNothingForNoCoins) {
    StoreWindowScript& shop = openStore(0);
    EXPECT_EQ(shop.EnergyRefillLabel->text, "100");
    EXPECT_EQ(shop.EnergyCapacityLabel->text, "100");
    EXPECT_EQ(shop.EnergyRegainLabal->text, "50");
    EXPECT_EQ(shop.YellowDuckLabel->text, "400");
    EXPECT_EQ(shop.WhiteDuckLabel->text, "600");
    EXPECT_EQ(shop.GreenDuckLabal->text, "800");
    EXPECT_EQ(textOf("StoreWindow/Container/Balance/Amount"), "0");

    const Holdings before;
    // The coin packs are missing here on purpose; they have a test of their own.
    for (Item item : {Item::EnergyRefill, Item::EnergyCpacity, Item::EnergyRechargeSpeed, Item::YellowDuck,
                      Item::WhiteDuck, Item::GreenDuck, Item::SkipHammer}) {
        SCOPED_TRACE(static_cast<int>(item));
        cues.clear();
        shop.tryToBuy(item);
        EXPECT_EQ(cues, std::vector<std::string>{"BuyFail"});
        EXPECT_EQ(popUpTitle(), "Error");
        EXPECT_EQ(popUpText(), "Not enough gold :(");
    }
    EXPECT_EQ(Holdings{}, before);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(StoreTest, EachItemIsSoldAtItsPriceAndAboveButNotOneCoinBelow) {
    StoreWindowScript& shop = openStore(0);
    // Each row carries its own check of what the purchase changed, so the loop can treat all items
    // alike. Prices are those of level 0.
    const struct {
        Item item;
        int price;
        const char* event;
        std::function<void(const Holdings& before, const Holdings& after)> effect;
    } items[] = {
        {Item::EnergyRefill, 100, "buyRefil",
         [](const Holdings&, const Holdings& after) { EXPECT_EQ(after.energy, 30); }},
        {Item::EnergyCpacity, 100, "buyEnergyCapcity",
         [](const Holdings& before, const Holdings& after) {
             EXPECT_EQ(after.capacityLevel, 1);
             EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 35);
             // The saved level alone would leave the engine filling to 30 until it is built again.
             EXPECT_EQ(after.capacity, 35) << "the engine hears the new capacity";
             EXPECT_EQ(after.energy, before.energy) << "a bigger tank adds no energy";
         }},
        {Item::EnergyRechargeSpeed, 50, "buyEnergyRechargeSpeed",
         [](const Holdings&, const Holdings& after) {
             EXPECT_EQ(after.refreshLevel, 1);
             EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 9);
             EXPECT_EQ(after.refresh, 9);
         }},
        {Item::YellowDuck, 400, "buyYellowDuck",
         [](const Holdings&, const Holdings& a) { EXPECT_TRUE(a.yellow); }},
        {Item::WhiteDuck, 600, "buyWhiteDuck",
         [](const Holdings&, const Holdings& a) { EXPECT_TRUE(a.white); }},
        {Item::GreenDuck, 800, "buyGreenDuck",
         [](const Holdings&, const Holdings& a) { EXPECT_TRUE(a.green); }},
        {Item::SkipHammer, 15, "buySkipHammer",
         [](const Holdings&, const Holdings& after) { EXPECT_EQ(after.hammers, 1); }},
    };
    for (const auto& c : items) {
        // For the refill this means 99, 100 and 101 coins: refused, sold with 0 left, sold with 1
        // left.
        for (int gold : {c.price - 1, c.price, c.price + 1}) {
            SCOPED_TRACE(std::string(c.event) + " with " + std::to_string(gold) + " coins");
            forgetPurchases();
            // Set after the reset, which empties the saves, and before the snapshot.
            SaveAndLoad::setGoldAmount(gold);
            const Holdings before;
            shop.tryToBuy(c.item);
            const Holdings after;
            if (gold < c.price) {
                EXPECT_EQ(coins(), gold);
                EXPECT_EQ(after, before);
                EXPECT_EQ(cues, std::vector<std::string>{"BuyFail"});
                EXPECT_TRUE(eventNames().empty());
                EXPECT_EQ(popUpTitle(), "Error");
                continue;
            }
            EXPECT_EQ(coins(), gold - c.price);
            c.effect(before, after);
            EXPECT_EQ(eventNames(), std::vector<std::string>{c.event});
            // Looks for the cue anywhere in the list, so other sounds played during the sale do
            // not matter.
            EXPECT_TRUE(played("BuySuccessful"));
            EXPECT_FALSE(played("BuyFail"));
            EXPECT_EQ(popUpTitle(), "Succses");
            EXPECT_EQ(popUpText(), "transaction completed successfully :)");
            EXPECT_EQ(textOf("StoreWindow/Container/Balance/Amount"), std::to_string(gold - c.price));
        }
    }
}

TEST_F(StoreTest, UpgradesStopAtTheEndOfTheirTableAndAnOwnedSkinIsNeverChargedAgain) {
    StoreWindowScript& shop = openStore(1600);
    // Four steps of 5 take the capacity from 30 to 50. The prices add up to 1500, leaving 100 of
    // the 1600 coins.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(shop.buyEnergyCapcity()) << "upgrade " << i + 1;
    // The buy methods were called directly, without `tryToBuy`, so the labels are refreshed by
    // hand before they are read.
    shop.initPriceLabels();
    EXPECT_EQ(coins(), 100) << "100 + 200 + 400 + 800";
    EXPECT_EQ(SaveAndLoad::getMaxEnergyCapcity(), 50);
    EXPECT_EQ(VimtideManager::GetMaxAmount(kEnergy), 50);
    EXPECT_EQ(shop.EnergyCapacityLabel->text, "Max");
    EXPECT_FALSE(shop.EnergyCapcityBtn->interactable);
    EXPECT_FALSE(shown("EnereyCapacityItem/Container/BuyBtn/coin"));
    EXPECT_TRUE(shown("EnereyCapacityItem/Container/BuyBtn/tick"));
    EXPECT_FALSE(shop.buyEnergyCapcity()) << "a fifth upgrade is not sold, although a price is listed";
    EXPECT_EQ(coins(), 100);

    // Starts one step before the end: the upgrade to level 4 costs the whole 450 and brings the
    // refresh time to 6 minutes.
    SaveAndLoad::setRefreshSpeedLevel(3);
    SaveAndLoad::setGoldAmount(450);
    shop.tryToBuy(Item::EnergyRechargeSpeed);
    EXPECT_EQ(SaveAndLoad::getRefreshSpeedLevel(), 4);
    EXPECT_EQ(SaveAndLoad::getEnergyRefreshRate(), 6);
    EXPECT_EQ(VimtideManager::GetEnergyRefreshSpeed(kEnergy), 6);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(shop.EnergyRegainLabal->text, "Max");

    SaveAndLoad::setGoldAmount(1000);
    shop.tryToBuy(Item::YellowDuck);
    EXPECT_EQ(shop.YellowDuckLabel->text, "Saved");
    EXPECT_FALSE(shop.YellowDuckBtn->interactable);
    // 600 coins are left after paying 400, enough for a second duck, so the refusal comes from
    // owning it.
    EXPECT_FALSE(shop.buyYellowDuck());
    EXPECT_EQ(coins(), 600);

    // Levels a damaged save holds are not offered, and nothing is charged for them.
    SaveAndLoad::setMaxEnergyCapacityLevel(-1);
    // Level 4 is the last one on sale, so 9 lies beyond the table just as -1 lies before it;
    // neither may be used to look up a price.
    SaveAndLoad::setRefreshSpeedLevel(9);
    shop.initPriceLabels();
    EXPECT_EQ(shop.EnergyCapacityLabel->text, "Max");
    EXPECT_EQ(shop.EnergyRegainLabal->text, "Max");
    // The 600 coins would cover a first upgrade at 100, so it is the level that stops the sale.
    EXPECT_FALSE(shop.buyEnergyCapcity());
    EXPECT_FALSE(shop.buyEnergyRechargeSpeed());
    EXPECT_EQ(coins(), 600);
}

TEST_F(StoreTest, ARefillOfAFullMeterIsStillSoldAndHammersHaveNoLimit) {
    StoreWindowScript& shop = openStore(100);
    setEnergy(30);
    EXPECT_TRUE(shop.buyRefil());
    EXPECT_EQ(VimtideManager::GetAmount(kEnergy), 30);
    EXPECT_EQ(coins(), 0);

    // Starts high to show that no cap applies: two hammers at 15 coins use up the 30 and bring the
    // count to 1001.
    SaveAndLoad::setAmountOfHammers(999);
    SaveAndLoad::setGoldAmount(30);
    EXPECT_TRUE(shop.buySkipHammer());
    EXPECT_TRUE(shop.buySkipHammer());
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 1001);
    EXPECT_EQ(coins(), 0);
}

TEST_F(StoreTest, CoinPacksAreNeverSoldForCoins) {
    StoreWindowScript& shop = openStore(5000);
    // The 5000 coins rule out a lack of money as the reason for the error.
    for (Item pack : {Item::Gold500, Item::Gold1500}) {
        shop.tryToBuy(pack);
        EXPECT_EQ(popUpTitle(), "Error");
    }
    EXPECT_EQ(coins(), 5000);
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(StoreTest, AFingerBuysASkinThroughItsTabClosesThePopUpAndThenTheStore) {
    openStore(400);
    EXPECT_FALSE(shown("BuyYellowDuckItem")) << "the items tab is not shown yet";
    // Items of a hidden tab are not shown, so the tab has to be opened before the skin can be
    // tapped.
    tap("ItemsTab");
    ASSERT_TRUE(shown("BuyYellowDuckItem"));
    EXPECT_FALSE(shown("EnergyRefilItem"));
    tap("BuyYellowDuckItem/Container/BuyBtn");
    EXPECT_TRUE(SaveAndLoad::isBoughtYellowDuck());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(textOf("BuyYellowDuckItem/Container/BuyBtn/Text"), "Saved");
    ASSERT_TRUE(shown("StoreWindow/ErrorPopUp"));
    EXPECT_EQ(popUpTitle(), "Succses");

    cues.clear();
    tap("ErrorPopUp/Container/OkBtn");
    EXPECT_FALSE(shown("StoreWindow/ErrorPopUp"));
    EXPECT_EQ(cues, std::vector<std::string>{"ButtonClick"});

    cues.clear();
    tap("StoreWindow/Container/CloseBtn");
    EXPECT_EQ(cues, std::vector<std::string>{"ExitButtonClick"});
    EXPECT_FALSE(window().activeSelf()) << "with no menu to tell, the window hides itself";
}

TEST_F(StoreTest, ClosingTellsTheMenuWhenTheMenuListens) {
    StoreWindowScript& shop = openStore(0);
    std::vector<bool> told;
    // With a listener set, closing only reports false and leaves the window active; hiding it is
    // then up to the listener.
    shop.setStoreWindowStatus = [&told](bool status) { told.push_back(status); };
    tap("StoreWindow/Container/CloseBtn");
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(window().activeSelf()) << "the menu's flag decides";
}

TEST_F(StoreTest, TheStoreIsDrawnWithItsTabsPricesAndOwnedMarks) {
    // All three saves are written before the window opens, so its first drawing already has the
    // owned and upgraded state.
    SaveAndLoad::buyWhiteDuck();
    SaveAndLoad::setMaxEnergyCapacityLevel(2);
    SaveAndLoad::setAmountOfHammers(3);
    openStore(1250);
    render("store-energy.png");
    tap("ItemsTab");
    SurfacePtr shot = render("store.png");
    ASSERT_TRUE(shot);
    Pixel buy = faceColour(shot.get(), "BuyGreenDuckItem/Container/BuyBtn");
    // Green must lead red by more than 40, so a grey or dimmed face would not pass as a button for
    // sale.
    EXPECT_GT(buy.g, buy.r + 40) << "a skin for sale has a green buy button";
    Pixel owned = faceColour(shot.get(), "BuyWhiteDuckItem/Container/BuyBtn");
    EXPECT_LT(owned.saturation(), buy.saturation()) << "an owned skin's button is dimmed";
    tap("CoinsTab");
    render("store-coins.png");
    // Opened directly, without a purchase, since only its picture is wanted.
    store().showErrorPopUp();
    for (int i = 0; i < 30; ++i) frame();  // the badge pops in
    render("store-popup.png");
}
}  // namespace
