#pragma once

#include <box2d/b2_math.h>

#include <algorithm>
#include <cmath>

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

// Poses and velocities handed to Box2D, which aborts on a non-finite one: a game value gone wild
// is held at the edge of a world far larger than any level (or at rest) instead.
constexpr float kMaxPosition = 1e5f;
constexpr float kMaxDegrees = 1e6f;
// `v` clamped to +-limit; 0 when it is not finite.
inline float within(float v, float limit) {
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0f;
}
inline b2Vec2 toB2Position(Vec2 v) {
    return {within(v.x, kMaxPosition), within(v.y, kMaxPosition)};
}
inline float toB2Angle(float degrees) {
    return within(degrees, kMaxDegrees) * kDegToRad;
}
// Velocities, forces, impulses and torques: far past anything the game means, short of overflow.
constexpr float kMaxMotion = 1e9f;
inline b2Vec2 toB2Motion(Vec2 v) {
    return {within(v.x, kMaxMotion), within(v.y, kMaxMotion)};
}
}  // namespace physics_math
