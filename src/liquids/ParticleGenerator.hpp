#pragma once

#include <cstdint>
#include <limits>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "liquids/DynamicParticle.hpp"

// A tap of liquid: every SPAWN_INTERVAL seconds a new drop from "LiquidPhysics/DynamicParticle"
// starts at the generator, pushed, in the chosen state and with the chosen life.
class ParticleGenerator : public Component {
  public:
    float SPAWN_INTERVAL = 0.05f;
    float lastSpawnTime = std::numeric_limits<float>::lowest();
    int32_t PARTICLE_LIFETIME = 3;  // seconds
    Vec2 particleForce{0.0f, 0.0f};
    DynamicParticle::STATES particlesState = DynamicParticle::STATES::WATER;
    Ref<GameObject> particlesParent;

    void awake() override;
    void update() override;
};
