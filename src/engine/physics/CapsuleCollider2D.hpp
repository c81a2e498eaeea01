#pragma once

#include "engine/physics/Collider.hpp"

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule fitting in a box of `size`: a rectangle with round ends along `direction`. When the
// box is no longer along that direction than across, it is a circle of the larger extent.
// Built from two circles and a rectangle (one collider; the touches are the collider's).
class CapsuleCollider2D : public Collider {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D direction);

  protected:
    void buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};
