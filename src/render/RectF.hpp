#pragma once

#include <algorithm>
#include <span>

#include "engine/Vec2.hpp"

// An axis-aligned rectangle in floats: pixels of the reference canvas (origin top left, y down)
// or world units, depending on who holds it.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    // A rectangle of `size` centred on `c`.
    static constexpr RectF fromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }

    // The smallest rectangle holding every point (an empty one at the origin for none).
    static constexpr RectF around(std::span<const Vec2> points) {
        if (points.empty()) return {};
        float l = points[0].x, t = points[0].y, r = l, b = t;
        for (Vec2 p : points) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        return {l, t, r - l, b - t};
    }

    constexpr float left() const { return x; }
    constexpr float top() const { return y; }
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr bool empty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool operator==(const RectF&) const = default;

    // Left and top edges inside, right and bottom outside.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool intersects(const RectF& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // The overlap, of zero size (not negative) when there is none.
    constexpr RectF intersection(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    // Grows (positive) or shrinks (negative) every side by `d`.
    constexpr RectF inflated(float d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
    constexpr RectF translated(Vec2 d) const { return {x + d.x, y + d.y, w, h}; }
};
