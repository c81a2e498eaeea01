#pragma once

#include <box2d/b2_world_callbacks.h>

// Decides which shapes Box2D pairs up, by the layers of their colliders and the project's
// collision table (core/PhysicsLayers); Box2D's own 16-bit categories would not hold 32 layers.
class LayerContactFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    static bool layersMeet(const b2Fixture* fixtureA, const b2Fixture* fixtureB);
};
