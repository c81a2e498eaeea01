#pragma once

#include <box2d/b2_math.h>

#include "engine/Vec2.hpp"

// Conversions between the engine's vectors and angles (degrees) and Box2D's (radians).
namespace physics_math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 toVec2(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace physics_math
