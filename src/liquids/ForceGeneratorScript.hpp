#pragma once

#include "engine/Component.hpp"

// A kick away from the centre: whatever leaves the trigger area gets an impulse of its offset
// from the generator times the factor, so the farther out it left, the harder it flies.
class ForceGeneratorScript : public Component {
  public:
    float multiplicationFactor = 1.0f;
    void onTriggerExit(Collider& other) override;
};
