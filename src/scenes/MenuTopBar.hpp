#pragma once

class Button;
class GameObject;
class Scene;

// The read-out across the top of the menus, on a canvas of its own ("MenuTopBar") over the menu
// and under its windows, which dim it like the rest (the store shows its own balance): the coin counter
// on the left (optional; the object "GoldManager" with its "00000" counter and a "+" for the
// store) and the energy meter on the right.
class MenuTopBar {
  public:
    static constexpr const char* kCanvasName = "MenuTopBar";
    static constexpr int kSortingOrder = 15;  // over the menu, under its windows (order 20 and up)

    struct Parts {
        GameObject* canvas = nullptr;
        Button* storeButton = nullptr;  // the coins' "+"; null without coins
    };

    static Parts build(Scene& scene, bool withCoins);

  private:
    static Button& coins(Scene& scene, GameObject& bar);
};
