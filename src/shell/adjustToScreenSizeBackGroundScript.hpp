#pragma once

#include "engine/Component.hpp"

// Stretches its object's sprite to cover exactly the main camera's view, once, when it starts
// (each direction on its own: the picture's aspect is not kept).
class adjustToScreenSizeBackGroundScript : public Component {
  public:
    void start() override { ResizeSpriteToScreen(); }

    void ResizeSpriteToScreen();
};
