/*
 * Answers bounds and point tests from the polygon if it has corners, else from the rectangle.
 */
#include "level/LevelArea.hpp"

RectF LevelArea::bounds() const {
    return isPolygon() ? RectF::around(polygon) : rect;
}

bool LevelArea::contains(Vec2 p) const {
    if (!isPolygon())
        return p.x >= rect.x && p.x <= rect.x + rect.w && p.y >= rect.y && p.y <= rect.y + rect.h;
    bool inside = false;
    // `j` trails `i` and starts at the last corner, so the closing edge is tested too.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // Edges with both ends on the same side of p.y are skipped, horizontal ones among them, so
        // the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
