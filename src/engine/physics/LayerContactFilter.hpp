#pragma once

#include <box2d/b2_world_callbacks.h>

class LayerTable;

// Decides which shapes Box2D pairs up, by the layers of their colliders and the world's layer
// table; Box2D's own 16-bit categories would not hold 32 layers.
class LayerContactFilter : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const LayerTable& table) : table_(&table) {}
    // Whether the layers of the two shapes' colliders meet; a shape with no collider meets all.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    bool layersMeet(const b2Fixture* fixtureA, const b2Fixture* fixtureB) const;

  private:
    const LayerTable* table_;
};
