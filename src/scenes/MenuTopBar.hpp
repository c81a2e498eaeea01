#pragma once

class Button;
class GameObject;
class Scene;

// The read-out across the top of the menus, on a canvas of its own ("MenuTopBar") above the
// menus' windows and pop-ups, so that the balance and the meter stay in sight: the coin counter
// on the left (optional; the object "GoldManager" with its "00000" counter and a "+" for the
// store) and the energy meter on the right.
class MenuTopBar {
  public:
    static constexpr const char* kCanvasName = "MenuTopBar";
    static constexpr int kSortingOrder = 50;

    struct Parts {
        GameObject* canvas = nullptr;
        Button* storeButton = nullptr;  // the coins' "+"; null without coins
    };

    static Parts build(Scene& scene, bool withCoins);

  private:
    static Button& coins(Scene& scene, GameObject& bar);
};
