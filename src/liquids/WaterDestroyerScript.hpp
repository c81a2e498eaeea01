#pragma once

#include "engine/Component.hpp"

// A drain: every drop that enters its trigger area is removed, water, lava and steam alike.
class WaterDestroyerScript : public Component {
  public:
    void onTriggerEnter(Collider& other) override;
};
