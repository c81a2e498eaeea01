#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

// Wooden spikes (tag "spikes"). Characters and fruit that touch them die by their own rules; the
// spikes show a hit effect at the first character's touch, and the first lava drop sets them on
// fire: they burn for `buringTime` and are gone in a puff of smoke.
class SpikesScript : public Component {
  public:
    static constexpr float kFireGrowTime = 2.0f;

    // Designer-set.
    Prefab SpikeHitPe;
    float buringTime = 2.0f;

    bool isUsed = false;
    Prefab firePe, smokePe;
    Ref<GameObject> peHolder;
    bool isBurned = false;
    float currentBuriningTIme = 0.0f;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    Routine burn();
};
