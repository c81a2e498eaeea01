#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class SpriteRenderer;

// Bones lying about (tag "bones"): lava darkens them; a dinosaur that has started walking
// tramples them (and shows its break effect).
class BoneScript : public Component {
  public:
    // Designer-set.
    float buringTime = 0.5f;

    bool isBurned = false;
    Ref<SpriteRenderer> spriteRenderer;
    float currentBuriningTIme = 0.0f;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    Routine darken();
};
