#pragma once

#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PolygonDecomposer.hpp"

// A polygon given by its outline (the object's own coordinates, shifted by the offset), convex
// or not; split into convex pieces for the solver. The default outline is the unit square.
class PolygonCollider2D : public Collider {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    // The convex pieces the outline was split into (object coordinates, before the offset).
    const std::vector<PolygonDecomposer::Piece>& pieces() const;

  protected:
    void buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<PolygonDecomposer::Piece> pieces_;
    mutable bool piecesValid_ = false;
};
