#pragma once

#include "engine/Vec2.hpp"

// Where a collider's own coordinates sit in the frame of the body that carries it: a point p of
// the collider's object lands at origin + rotated(scaled(p, scale), rotation), the way a
// Transform maps a local point. Built from local transforms only, so it does not change (and
// shapes are not rebuilt) while the body merely moves.
struct ColliderFrame {
    Vec2 origin{};
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};

    Vec2 apply(Vec2 p) const { return origin + Vec2{p.x * scale.x, p.y * scale.y}.rotated(rotation); }
    // Turns a direction of the collider's object into the body's frame (no scale).
    Vec2 turn(Vec2 d) const { return d.rotated(rotation); }
    bool operator==(const ColliderFrame&) const = default;
};
