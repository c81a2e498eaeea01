#pragma once

class Scene;

// "MenuWindows": the store, daily-reward, promo-code and rate-us windows over a plain menu
// backdrop with a button for each, for trying them out until the main menu carries them
// (build/ferrowin --scene MenuWindows, also headless with an input script). The buttons are
// "StoreBtn", "DailyRewardsBtn", "PromoCodeBtn" and "RateUsBtn"; "PlayBtn" leads to the main menu.
class MenuWindowsScene {
  public:
    static constexpr const char* kName = "MenuWindows";

    static void build(Scene& scene);
};
