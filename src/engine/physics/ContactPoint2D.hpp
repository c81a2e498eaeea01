#pragma once

#include "engine/Vec2.hpp"

// One point where two colliders touch, in world units. `normal` points from the other collider
// toward the collider receiving the callback (the way it is being pushed); `separation` is
// negative while the shapes overlap.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0.0f;
};
