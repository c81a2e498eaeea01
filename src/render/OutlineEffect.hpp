#pragma once

#include "engine/Component.hpp"
#include "render/Color.hpp"

// A glowing outline drawn around the sprite of the same object while this component is enabled;
// game code switches it on and off with setEnabled (a pin lights up under the finger).
class OutlineEffect : public Component {
  public:
    Color color = Color::hex(0xFFF6A8);  // a warm glow
    float width = 0.12f;                 // world units beyond the sprite's edge
    bool pulse = true;                   // breathe gently, on unscaled time so it also moves while paused
};
