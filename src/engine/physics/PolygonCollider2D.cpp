#include "engine/physics/PolygonCollider2D.hpp"

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    piecesValid_ = false;
    shapeChanged();
}

const std::vector<PolygonDecomposer::Piece>& PolygonCollider2D::pieces() const {
    if (!piecesValid_) {
        pieces_ = PolygonDecomposer::decompose(points_);
        piecesValid_ = true;
    }
    return pieces_;
}

void PolygonCollider2D::buildShapes(const ColliderFrame& frame, std::vector<ColliderShape>& out) const {
    // Mapping keeps convexity (it is affine), so the split is done once in object coordinates;
    // only the size checks must be made again on the mapped piece.
    PolygonDecomposer::Piece mapped;
    for (const auto& piece : pieces()) {
        mapped.clear();
        for (Vec2 p : piece) mapped.push_back(frame.apply(p + offset()));
        b2PolygonShape shape;
        if (PolygonDecomposer::toShape(mapped, shape)) out.emplace_back(shape);
    }
}
