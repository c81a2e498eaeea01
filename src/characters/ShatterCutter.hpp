#pragma once

#include <span>
#include <vector>

#include "engine/Vec2.hpp"

// Cuts a rectangle into convex pieces for the sprite shatter: the cells around sites scattered
// over a grid (each site jittered at random inside its grid cell), so pieces are of similar size
// but every break looks different. Outlines run counter-clockwise around the rectangle's centre.
class ShatterCutter {
  public:
    // `pieces` cells (at least 1) of a rectangle of `size` centred on the origin.
    static std::vector<std::vector<Vec2>> cut(Vec2 size, int pieces);
    // The cell of `sites[index]`: every point of the outline nearer that site than any other.
    static std::vector<Vec2> cell(std::vector<Vec2> outline, std::span<const Vec2> sites, size_t index);
    // The centre of mass and the area (positive either way round) of a polygon.
    static Vec2 centroid(std::span<const Vec2> polygon);
    static float area(std::span<const Vec2> polygon);

  private:
    // The part of a convex outline on the side of the line through `point` facing away from
    // `normal` (where (p - point) . normal <= 0).
    static std::vector<Vec2> clip(const std::vector<Vec2>& outline, Vec2 point, Vec2 normal);
};
