#pragma once

#include "engine/Component.hpp"

// Offers a pin's removal to scene events: they call removeFromGame() on it. On a draggable pin
// (the "FallOutPin" template) it is its own event: the pin falls out the moment its head reaches
// its max spot, whether the finger is still on it or not.
class RemovePinOnMax : public Component {
  public:
    void removeFromGame();
    void update() override;
};
