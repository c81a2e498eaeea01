#pragma once

class GameObject;
class Scene;

// The store window of the main menu, built in code as one self-contained object: "StoreWindow",
// tagged "Store", hidden, under `parent`, with its StoreWindowScript, the result pop-up
// "ErrorPopUp" and three tabs ("EnergyTab", "ItemsTab", "CoinsTab") of item panels:
//   Energy: "EnergyRefilItem", "EnereyCapacityItem", "EnergyRegainItem"
//   Items:  "BuyYellowDuckItem", "BuyWhiteDuckItem", "BuyGreenDuckItem", "BuyHammerItem"
//   Coins:  "Buy500GoldItem", "Buy1500GoldItem"
// each with "Container/BuyBtn". It also adds the purchase bridge (IAPManager), which survives
// scene loads; a copy that arrives with a later menu removes itself.
//
// To wire it into a menu: build it, show it when the store flag is set, and bind
//   window.getComponent<StoreWindowScript>()->setStoreWindowStatus
// to the menu's setter so that the close button clears the flag.
class StoreWindow {
  public:
    static constexpr int kSortingOrder = 30;

    static GameObject& build(Scene& scene, GameObject& parent);
};
