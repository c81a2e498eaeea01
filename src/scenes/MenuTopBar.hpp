#pragma once

class Scene;
class GameObject;

// The read-out across the top of the menus: the coin balance on the left (optional: level
// selection has its home button there) and the energy meter on the right, with the time to the
// next unit under it. Kept current by a MenuTopBarPlaceholderScript on the "MenuTopBar" object.
class MenuTopBar {
  public:
    static GameObject& build(Scene& scene, GameObject& canvas, bool withCoins);

  private:
    static void coins(Scene& scene, GameObject& bar);
    static void energy(Scene& scene, GameObject& bar);
};
