/*
 * Gives Box2D one rectangle with half extents taken from the scaled size, turned and placed in the
 * body's frame.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/ShapeLimits.hpp"

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const {
    const float hx = std::fabs(size_.x * frame.scale.x) * 0.5f;
    const float hy = std::fabs(size_.y * frame.scale.y) * 0.5f;
    // A box that is too thin adds no shape; the negated test also catches NaN, which fails both
    // comparisons.
    if (!(hx >= ShapeLimits::kMinExtent && hy >= ShapeLimits::kMinExtent)) return;
    if (!(hx <= ShapeLimits::kMaxExtent && hy <= ShapeLimits::kMaxExtent)) return;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, physics_math::toB2(frame.apply(offset())), frame.rotation * physics_math::kDegToRad);
    out.emplace_back(box);
}
