/*
 * Gives Box2D one circle, and passes radius changes on to the live fixture through shapeChanged().
 */
#include "engine/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/ShapeLimits.hpp"

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const {
    // A Box2D circle cannot be stretched: radius 0.5 at scale (2, -3) becomes 1.5, the sign being
    // dropped.
    const float r = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    if (!(r >= ShapeLimits::kMinRadius && r <= ShapeLimits::kMaxExtent)) return;
    b2CircleShape circle;
    circle.m_p = physics_math::toB2(frame.apply(offset()));
    circle.m_radius = r;
    out.emplace_back(circle);
}
