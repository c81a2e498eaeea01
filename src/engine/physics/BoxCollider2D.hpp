#pragma once

#include "engine/physics/Collider.hpp"

// A rectangle of `size` (in the object's own units, scaled with it) centred on the offset.
class BoxCollider2D : public Collider {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  protected:
    void buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_{1.0f, 1.0f};
};
