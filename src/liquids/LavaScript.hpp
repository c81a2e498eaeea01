#pragma once

#include <array>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "liquids/DynamicParticle.hpp"

class Rigidbody2D;

// A lava drop of its own kind, not a DynamicParticle: it falls slowly, stretches with its speed
// and is put out (removed) by the first water drop that touches it. Its state never changes.
class LavaScript : public Component {
  public:
    DynamicParticle::STATES currentState = DynamicParticle::STATES::LAVA;
    Ref<GameObject> currentImage;
    std::array<Ref<GameObject>, 3> particleImages;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    Ref<Rigidbody2D> body_;
};
