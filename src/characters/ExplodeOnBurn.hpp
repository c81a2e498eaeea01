#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class SpriteRenderer;
class SpriteShatter;

// Burnable wood: the first lava drop sets it burning; it greys for `buringTime`, every further
// lava drop lights another fire where it lands, and then it bursts into pieces that lose their
// colliders half a second later, so the burned wood falls through everything.
class ExplodeOnBurn : public Component {
  public:
    // Designer-set.
    float buringTime = 2.5f;

    bool isBurned = false;
    Ref<SpriteRenderer> spriteRenderer;
    float currentBuriningTIme = 0.0f;
    Prefab firePE;
    std::vector<Ref<GameObject>> activeFirePe;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    Routine burn();
    Ref<SpriteShatter> shatter_;
};
