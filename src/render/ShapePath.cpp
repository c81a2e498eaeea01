/*
 * Builds outlines as plain point lists and offers the polygon helpers that work on them: signed
 * area, removal of repeated points and clipping. Closed shapes don't repeat their first point at
 * the end; the edge back to it is implied. Angles are in degrees and, with y down, grow clockwise
 * on screen.
 */
#include "render/ShapePath.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
}  // namespace

std::vector<Vec2> ShapePath::rect(const RectF& r) {
    return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}

std::vector<Vec2> ShapePath::roundedRect(const RectF& r, float radius, int segments) {
    if (radius <= 0.0f || segments < 1) return rect(r);
    // Clamped radii keep the point count, so that outlines of one shape grown by different
    // amounts can be stitched together.
    radius = std::clamp(radius, 0.0f, std::max(0.0f, std::min(r.w, r.h) * 0.5f));
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(4 * (segments + 1)));
    // Corner centres in drawing order, each with the angle its quarter starts at.
    const Vec2 centers[4] = {{r.right() - radius, r.y + radius},
                             {r.right() - radius, r.bottom() - radius},
                             {r.x + radius, r.bottom() - radius},
                             {r.x + radius, r.y + radius}};
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Each corner includes both ends of its quarter, and the straight sides are the gaps between
    // corners. With 2 segments the first corner has points at -90, -45 and 0 degrees, and the
    // whole outline has 4 * 3 = 12.
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= segments; ++i) {
            float angle =
                toRadians(starts[corner] + 90.0f * static_cast<float>(i) / static_cast<float>(segments));
            out.push_back(
                {centers[corner].x + std::cos(angle) * radius, centers[corner].y + std::sin(angle) * radius});
        }
    return out;
}

std::vector<Vec2> ShapePath::ellipse(Vec2 center, Vec2 radii, float rotationDegrees, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments));
    float rot = toRadians(rotationDegrees);
    float cr = std::cos(rot), sr = std::sin(rot);
    for (int i = 0; i < segments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // The radii apply before the rotation, so they lie along the ellipse's own axes.
        float x = std::cos(angle) * radii.x, y = std::sin(angle) * radii.y;
        out.push_back({center.x + x * cr - y * sr, center.y + x * sr + y * cr});
    }
    return out;
}

std::vector<Vec2> ShapePath::arc(Vec2 center, float radius, float startDegrees, float sweepDegrees,
                                 int segments) {
    segments = std::max(segments, 1);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(segments + 1));
    // Both ends are included: a sweep of 90 degrees in 3 segments gives 4 points, at 0, 30, 60 and
    // 90 degrees from the start.
    for (int i = 0; i <= segments; ++i) {
        float angle =
            toRadians(startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(segments));
        out.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
    return out;
}

std::vector<Vec2> ShapePath::star(Vec2 center, float outerRadius, float innerRatio, int points,
                                  float rotationDegrees) {
    points = std::max(points, 2);
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(points * 2));
    float innerRadius = outerRadius * innerRatio;
    for (int i = 0; i < points * 2; ++i) {
        // The -90 puts the first tip straight up when y points down. Tips and notches alternate in
        // half steps: 5 points give one every 36 degrees, even indices on the outer radius.
        float angle =
            toRadians(rotationDegrees - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        float radius = (i % 2 == 0) ? outerRadius : innerRadius;
        out.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
    return out;
}

// Twice the area by the shoelace sum, positive for the point order rect() uses and negative for
// the reverse. A unit square gives 2 or -2; fewer than three points give 0.
float ShapePath::signedArea2(const std::vector<Vec2>& points) {
    float sum = 0.0f;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// Compares with the last point kept, not the last one read, so a run of tiny steps can't vanish
// whole: with epsilon 1, x = 0, 0.6, 1.2 keeps 0 and 1.2. The end is then trimmed where it meets
// the start.
std::vector<Vec2> ShapePath::withoutDuplicates(const std::vector<Vec2>& points, float epsilon) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    float eps2 = epsilon * epsilon;
    for (const Vec2& p : points)
        if (out.empty() || (p - out.back()).lengthSquared() > eps2) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).lengthSquared() <= eps2) out.pop_back();
    return out;
}

std::vector<Vec2> ShapePath::clippedToHalfPlane(const std::vector<Vec2>& points, Vec2 onLine, Vec2 normal) {
    std::vector<Vec2> out;
    const size_t n = points.size();
    out.reserve(n + 2);
    auto side = [&](Vec2 p) { return (p - onLine).dot(normal); };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n];
        const float sa = side(a), sb = side(b);
        if (sa >= 0.0f) out.push_back(a);
        // The edge crosses the line: keep the crossing point.
        if ((sa >= 0.0f) != (sb >= 0.0f)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}
