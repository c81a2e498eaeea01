#pragma once

#include "engine/Component.hpp"

// Offers a pin's removal to scene events: they call removeFromGame() on it. On a draggable pin
// (the "FallOutPin" template) it is its own event: the pin falls out in the very frame its head
// reaches its max spot, without waiting for another frame of the finger on it.
class RemovePinOnMax : public Component {
  public:
    // A draggable pin drops out with its hold ended and the lock let go; any other goes at once.
    void removeFromGame();
    void update() override;
};
