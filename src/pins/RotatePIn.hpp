#pragma once

#include "engine/Component.hpp"

// Turns its object while a finger slides: clockwise while the finger is right of where it went
// down, the other way while it is left of it. Anywhere on the screen, in any level state.
class RotatePIn : public Component {
  public:
    float rotatespeed = 10.0f;  // degrees per second, finger to the right
    float _startingPosition = 0.0f;
    float turnspeed = 10.0f;  // degrees per second, finger to the left

    void update() override;
};
