#pragma once

class GameObject;
class Scene;

// The rate-us window, built in code as one self-contained object under `parent`: "RateUsWindow",
// tagged "RateUs", hidden, with RateUsWindowScript and RateUsScript and its four pages:
//   "Screen1"       the stars "Star1".."Star5" and "RateBtn"
//   "Screen2"       five stars: "RateOnStoreBtn" opens the store page
//   "Screen3"       "ClaimBtn" gives 50 coins
//   "ScreenBadRate" fewer stars: "OkBtn"
// and the close button "CloseBtn" on the card. Every way out ends the offer for good.
//
// To wire it into a menu: show it while the menu's rate-us flag says so, and bind
//   window.getComponent<RateUsWindowScript>()->setRateUsWindowStatus
// to the menu's setter so that closing clears the flag.
class RateUsWindow {
  public:
    static constexpr int kSortingOrder = 33;

    static GameObject& build(Scene& scene, GameObject& parent);
};
