#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Button;
class GameObject;
class Image;
class StoreErrorPopUpScript;
class Text;

// The store window of the main menu (the object tagged "Store"): coins are spent on energy, duck
// skins and level-skip hammers, and coin packs are bought for money through IAPManager. Every coin
// price is paid through the scene's coin balance (CoinAccount: the "GoldManager"), energy goes to
// the energy engine, ownership and upgrade levels to the save store.
//
// Each item panel holds a child "Container" with the buy button "BuyBtn", whose label is the
// button's "Text" child and whose coin icon is "coin"; the buttons and labels are found there when
// the window starts.
class StoreWindowScript : public Component {
  public:
    enum class Item {
        EnergyRechargeSpeed = 0,
        EnergyCpacity = 1,
        Gold1500 = 2,
        Gold500 = 3,
        EnergyRefill = 4,
        YellowDuck = 5,
        WhiteDuck = 6,
        GreenDuck = 7,
        SkipHammer = 8
    };

    static constexpr int kYellowDuckPrice = 400;
    static constexpr int kWhiteDuckPrice = 600;
    static constexpr int kGreenDuckPrice = 800;
    static constexpr int kSkipHammerPrice = 15;
    static constexpr int kCoinsIn500Pack = 500;
    static constexpr int kCoinsIn1500Pack = 1500;

    Ref<GameObject> mainMenuManager;  // found at start by the tag "MainMenuManager"
    Ref<Button> closeBtn;
    Ref<GameObject> EnereyCapacityItem, EnergyRegainItem, EnergyRefilItem, Buy500GoldItem, Buy1500GoldItem,
        BuyYellowDuckItem, BuyWhiteDuckItem, BuyGreenDuckItem, BuyHammerItem;
    Ref<GameObject> ErrorPopUp;  // carries StoreErrorPopUpScript

    // Found at start in the item panels.
    Ref<Text> EnergyRefillLabel, EnergyCapacityLabel, EnergyRegainLabal, YellowDuckLabel, WhiteDuckLabel,
        GreenDuckLabal;
    Ref<Button> EnergyCapcityBtn, EnergyRegainBtn, EnergyRefilBtn, More1500GoldBtn, More500GoldBtn,
        SkipHammerBtn, YellowDuckBtn, WhiteDuckBtn, GreenDuckBtn;

    std::vector<int> EnergyCapacityPriceList{100, 200, 400, 800, 1600};
    std::vector<int> EnergyRefreshSpeedPriceList{50, 100, 200, 450, 900, 1500};
    int EnergyRefillPrice = 100;

    // The main menu's storeWindowStatus setter, bound by the menu. Unbound, closing hides the
    // window itself.
    std::function<void(bool)> setStoreWindowStatus;

    // Read-outs beyond the price labels, set by the scene when it has them: the coin balance, the
    // upgrade lines' "now -> next" values, their steps bought (one image per step, lit when
    // bought) and the hammers owned. They are refreshed with the price labels.
    Ref<Text> balanceLabel, capacityDetail, regainDetail, hammersOwned;
    std::vector<Ref<Image>> capacitySteps, regainSteps;

    // Buys a store item with coins through the buy* operation below.
    void tryToBuy(Item item);
    // Asks the purchase bridge for a coin pack; without one, the unavailable pop-up shows.
    void buy500Gold();
    void buy1500Gold();
    // A true answer credits the pack's coins and shows the success pop-up; false does nothing.
    void onBuy500CoinsAnswer(bool answer);
    void onBuy1500CoinsAnswer(bool answer);

    void showErrorPopUp();
    void showSuccessPopUp();
    // A coin pack the purchase service cannot sell here, or whose purchase failed (the player did
    // not cancel it): the pop-up says so and nothing is granted.
    void showPurchaseUnavailablePopUp();
    void showPurchaseFailedPopUp();
    void closeErrorPopUp();
    void onCloseClick();
    void initPriceLabels();

    // Each pays in coins and grants the item; false (nothing paid) when it cannot be bought or paid for.
    bool buyEnergyCapcity();
    bool buyRefil();
    bool buyEnergyRechargeSpeed();
    bool buyYellowDuck();
    bool buyWhiteDuck();
    bool buyGreenDuck();
    bool buySkipHammer();
    bool buyGame() { return false; }

    // True when an upgrade line at `level` can be bought no more: its price list has no entry for
    // the level, or the next level has no row in its upgrade table of `tableRows` rows. A level
    // outside the table (a damaged save) is not offered either.
    static bool isUpgradeExhausted(const std::vector<int>& prices, int level, size_t tableRows);

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // The read-outs follow the coin balance and the energy meter while the window is enabled.
    void listen();
    void stopListening();
    std::vector<std::function<void()>> stopListeners_;

    // The coin icon of a price and the tick that takes its place once the item is owned or maxed.
    struct PriceMarks {
        Ref<GameObject> coin;
        Ref<GameObject> tick;
    };
    // Finds a panel's buy button, its label and its marks ("Container/BuyBtn", its "Text", "coin"
    // and "tick"), inactive ones too: a panel may sit on a tab that is not shown.
    static void findInPanel(GameObject* item, Ref<Button>& button, Ref<Text>* label, PriceMarks* marks);
    void bind(Button* button, void (StoreWindowScript::*action)());
    void bind(Button* button, Item item);
    // Pays `price`; false (after "BuyFail") when the coins are short.
    bool pay(int price);
    bool buyDuck(int price, bool owned, const char* event, void (*own)());
    void showPopUp(const std::string& title, const std::string& text, bool success);
    // The price, or `done` ("Max", "Saved") with the button off and the tick in the coin's place.
    static void markPrice(Button* button, Text* label, const PriceMarks& marks, bool finished,
                          const char* done, int price);
    void refreshReadOuts();

    PriceMarks capacityMarks_, regainMarks_, yellowMarks_, whiteMarks_, greenMarks_;
};
