/*
 * Builds a capsule in the body's frame from a rectangle and a circle at each end, or from one
 * circle when the straight part is too short. The setters go through shapeChanged() so that live
 * fixtures follow.
 */
#include "engine/physics/CapsuleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsMath.hpp"
#include "engine/physics/ShapeLimits.hpp"

using physics_math::toB2;

void CapsuleCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const {
    const float w = std::fabs(size_.x * frame.scale.x);
    const float h = std::fabs(size_.y * frame.scale.y);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float along = vertical ? h : w;
    const float across = vertical ? w : h;
    const Vec2 center = frame.apply(offset());
    if (!(w <= ShapeLimits::kMaxExtent && h <= ShapeLimits::kMaxExtent)) return;

    const float radius = across * 0.5f;
    // Negative when the box is wider across than along, which the test below also sends to the
    // single circle. A vertical 0.5 by 1 box at scale 1 gives radius 0.25 and halfStraight 0.25,
    // so the end circles sit 0.25 above and below the centre.
    const float halfStraight = (along - across) * 0.5f;
    if (halfStraight < ShapeLimits::kMinExtent) {
        const float r = std::max(w, h) * 0.5f;
        if (r < ShapeLimits::kMinRadius) return;
        b2CircleShape circle;
        circle.m_p = toB2(center);
        circle.m_radius = r;
        out.emplace_back(circle);
        return;
    }
    if (radius < ShapeLimits::kMinRadius) return;
    const Vec2 axis = frame.turn(vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        b2CircleShape end;
        end.m_p = toB2(center + axis * (halfStraight * side));
        end.m_radius = radius;
        out.emplace_back(end);
    }
    b2PolygonShape middle;
    middle.SetAsBox(vertical ? radius : halfStraight, vertical ? halfStraight : radius, toB2(center),
                    frame.rotation * physics_math::kDegToRad);
    out.emplace_back(middle);
}
