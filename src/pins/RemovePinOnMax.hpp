#pragma once

#include "engine/Component.hpp"

// Offers a pin's removal to scene events: they call removeFromGame() on it.
class RemovePinOnMax : public Component {
  public:
    void removeFromGame();
};
