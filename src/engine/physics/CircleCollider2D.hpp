#pragma once

#include "engine/physics/Collider.hpp"

// A circle of `radius` around the offset; the radius grows with the larger of the object's two
// scale factors.
class CircleCollider2D : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    void buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const override;

  private:
    float radius_ = 0.5f;
};
