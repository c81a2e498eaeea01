#pragma once

#include "engine/Component.hpp"

// Offers a pin's removal to scene events: they call removeFromGame() on it. On a draggable pin
// (the "FallOutPin" template) it is its own event: the pin falls out in the very frame its head
// reaches its max spot, without waiting for another frame of the finger on it.
class RemovePinOnMax : public Component {
  public:
    void removeFromGame();
    void update() override;
};
