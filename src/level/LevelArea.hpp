#pragma once

#include <vector>

#include "engine/Vec2.hpp"
#include "render/RectF.hpp"

// A part of the world a level fills (a body of liquid): a rectangle, or a polygon of at least
// three corners when `polygon` holds any.
struct LevelArea {
    static constexpr size_t kMinCorners = 3;

    RectF rect{};
    std::vector<Vec2> polygon;

    bool isPolygon() const { return !polygon.empty(); }
    // The smallest rectangle holding the area.
    RectF bounds() const;
    // Whether `p` lies inside (a polygon by the even-odd rule; its edges count as inside a
    // rectangle only).
    bool contains(Vec2 p) const;
};
