#pragma once

#include <box2d/b2_common.h>

// Below these sizes Box2D cannot build or solve a shape (it welds closer vertices and rejects
// flat polygons); such pieces are left out of a collider rather than crash the solver. So are
// pieces past kMaxExtent (or not finite): their mass and inertia would overflow.
struct ShapeLimits {
    static constexpr float kMaxExtent = 1e4f;
    static constexpr float kMinExtent = 0.5f * b2_linearSlop;
    static constexpr float kMinRadius = 0.5f * b2_linearSlop;
    static constexpr float kMinArea = 4.0f * b2_linearSlop * b2_linearSlop;
};
