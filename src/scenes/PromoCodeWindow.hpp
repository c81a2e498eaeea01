#pragma once

class GameObject;
class Scene;

// The promo-code window, built in code as one self-contained object under `parent`:
// "PromoCodeWindow" (hidden) with the code field "PromotionInput", the note "PromotionNote" on its
// dark strip, the redeem button "RedeemBtn" and the close button "CloseBtn", its own connectivity
// checker (tagged "internetCheck") and promo-code client, and PromotionCodeLogic, whose coin credit
// goes to the scene's coin balance (CoinAccount: the "GoldManager", else the stored balance).
// The first connection check runs each time the window is first shown in a scene.
//
// To wire it into a menu: a button shows the returned window (setActive(true)); its close button
// hides it again.
class PromoCodeWindow {
  public:
    static constexpr int kSortingOrder = 32;

    static GameObject& build(Scene& scene, GameObject& parent);
};
