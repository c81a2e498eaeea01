#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Animator;

// A bamboo springboard: fruit, boulders and liquid drops that hit it bounce off with a "boing".
// The push scales with the mass of what hits it, so light and heavy things leave with the same
// change of speed (`multiplicationFactor` units per second).
class BambooScript : public Component {
  public:
    enum class BambooMode : int32_t { jumpUp = 0, jumpByHit = 1, test = 2 };

    // Designer-set.
    BambooMode bambooMode = BambooMode::jumpByHit;
    float multiplicationFactor = 10.0f;
    Ref<Animator> animator;

    // The mode's name for reports ("jumpByHit").
    static const char* modeName(BambooMode mode);

    void onCollisionEnter(const Collision& collision) override;
};
