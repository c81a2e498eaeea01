#pragma once

#include "engine/Prefab.hpp"

class Component;
class GameObject;

// Where the lava generators put a new copy of their template: 0.1 x `i` to the left of and 0.3
// below the generator (with the default i = -1, a little to the right), unturned.
class LavaPlacement {
  public:
    // The new copy; null when `templ` is empty or the level already holds all the drops it may.
    static GameObject* place(Component& generator, const Prefab& templ, int i);
};
