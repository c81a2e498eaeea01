#pragma once

#include <vector>

#include "engine/Vec2.hpp"
#include "render/RectF.hpp"

// Outlines of the painter's shapes as closed point lists in the shape's own coordinates. Angles
// are degrees measured from +x towards +y of those coordinates.
class ShapePath {
  public:
    static std::vector<Vec2> rect(const RectF& r);
    // `segments` per quarter circle; the radius is limited to half the shorter side.
    static std::vector<Vec2> roundedRect(const RectF& r, float radius, int segments);
    // `segments` points around the whole ellipse (at least 3).
    static std::vector<Vec2> ellipse(Vec2 center, Vec2 radii, float rotationDegrees, int segments);
    static std::vector<Vec2> circle(Vec2 center, float radius, int segments) {
        return ellipse(center, {radius, radius}, 0.0f, segments);
    }
    // Points along an arc, both ends included.
    static std::vector<Vec2> arc(Vec2 center, float radius, float startDegrees, float sweepDegrees,
                                 int segments);
    // The first tip points along `rotationDegrees - 90`, i.e. up on screen at rotation 0.
    static std::vector<Vec2> star(Vec2 center, float outerRadius, float innerRatio, int points,
                                  float rotationDegrees);
    // Twice the signed area (positive: counter-clockwise in a y-up frame, clockwise on screen).
    static float signedArea2(const std::vector<Vec2>& points);
    // The part of a closed outline on the side of the line through `onLine` that `normal` points
    // to (a convex outline stays convex). Empty when nothing is on that side.
    static std::vector<Vec2> clippedToHalfPlane(const std::vector<Vec2>& points, Vec2 onLine, Vec2 normal);
    // Drops consecutive points closer than `epsilon` (and a closing duplicate).
    static std::vector<Vec2> withoutDuplicates(const std::vector<Vec2>& points, float epsilon = 1e-3f);
};
