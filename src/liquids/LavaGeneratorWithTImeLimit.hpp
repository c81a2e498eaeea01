#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"

// A lava generator that runs dry: it replaces drops leaving its area only during its first
// `timeLimit` seconds.
class LavaGeneratorWithTImeLimit : public Component {
  public:
    int i = -1;
    Prefab PE;
    float timeLimit = 10.0f;
    float currentTime = 0.0f;  // time left

    void start() override;
    void update() override;
    void onTriggerExit(Collider& other) override;
};
