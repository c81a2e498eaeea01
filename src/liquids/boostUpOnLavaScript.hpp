#pragma once

#include "engine/Component.hpp"

// A body that liquid tosses: every drop that hits it kicks it along its own up direction.
class boostUpOnLavaScript : public Component {
  public:
    static constexpr float kKick = 5000.0f;
    void onCollisionEnter(const Collision& collision) override;
};
