#pragma once

#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/Vec2.hpp"

// Box2D takes convex polygons of at most 8 vertices. This splits any simple polygon (either
// winding, convex or not) into such pieces: ear clipping into triangles, then merging neighbours
// back while the union stays convex and small enough. A self-crossing outline keeps the pieces
// found before the crossing stopped the clipping.
class PolygonDecomposer {
  public:
    using Piece = std::vector<Vec2>;

    // The convex pieces of `outline`, as described above.
    static std::vector<Piece> decompose(const std::vector<Vec2>& outline);
    // A Box2D polygon of a convex piece; false when the piece is too small or flat to simulate.
    static bool toShape(const Piece& piece, b2PolygonShape& out);

  private:
    static Piece cleaned(const std::vector<Vec2>& outline);
    static bool isConvex(const Piece& poly);
};
