#pragma once

#include "engine/Component.hpp"

// Objects that leave the screen do not live on: once no camera sees it, the object goes.
class selfdestory : public Component {
  public:
    void onBecameInvisible() override;
};
