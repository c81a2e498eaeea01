#pragma once

#include <cmath>

#include "engine/Vec2.hpp"

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). The painter draws through a stack of
// these, so that world drawing (y up, world units) and object-local art share one set of shapes.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // A point through the whole map; a vector (a direction or a size) through its linear part only.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) = this(o(p)): `o` is applied first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The mean length scale: how many output units one input unit becomes.
    float uniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // True when the map mirrors (a y-up world drawn on the y-down canvas does).
    constexpr bool flipsOrientation() const { return a * d - b * c < 0.0f; }

    // The map back (identity for a map that squashes the plane flat).
    constexpr Affine2 inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up frame.
    static Affine2 rotation(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * rotation * scale: the pose of a scene object.
    static Affine2 pose(Vec2 position, float degrees, Vec2 scale) {
        return translation(position) * rotation(degrees) * scaling(scale);
    }
};
