/*
 * Cuts an outline into convex pieces and turns one piece into a Box2D shape. The outline is first
 * cleaned and made counter-clockwise, since the corner and triangle tests read a positive cross
 * product as a left turn. A small convex outline is returned whole; otherwise ears are clipped off
 * and neighbouring pieces merged greedily. Until the end, pieces are lists of indices into the
 * cleaned vertices, so shared edges are found by comparing integers. The shape step stands apart
 * and makes its own checks, because callers may transform a piece in between.
 */
#include "engine/physics/PolygonDecomposer.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeLimits.hpp"

namespace {
constexpr float kWeld = 0.5f * b2_linearSlop;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for counter-clockwise order, so the unit square gives 1 and its reverse
// -1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// The turn at b (counter-clockwise positive), relative to the edge lengths.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    // The result is the sine of the turn, so thresholds on it don't depend on polygon size. A full
    // reversal gives 0 too, just like a straight line.
    const Vec2 e1 = b - a, e2 = c - b;
    const float len = e1.length() * e2.length();
    return len > 0.0f ? cross(e1, e2) / len : 0.0f;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside and so block an ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

bool convexIndices(const std::vector<int>& poly, const std::vector<Vec2>& v) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (turn(v[poly[i]], v[poly[(i + 1) % n]], v[poly[(i + 2) % n]]) < -1e-6f) return false;
    return true;
}

// Joins two counter-clockwise pieces across a shared edge, if they have one.
bool mergeAcross(const std::vector<int>& p, const std::vector<int>& q, std::vector<int>& out) {
    // Both pieces run counter-clockwise, so a shared edge appears as a,b in one and b,a in the
    // other. Example: {0,1,2} and {0,2,3} share 2-0 and give {0,1,2,3}.
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            out.clear();
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);      // after a ... before b
            return true;
        }
    }
    return false;
}
}  // namespace

PolygonDecomposer::Piece PolygonDecomposer::cleaned(const std::vector<Vec2>& outline) {
    Piece p;
    for (Vec2 v : outline)
        if (p.empty() || Vec2::distance(p.back(), v) >= kWeld) p.push_back(v);
    while (p.size() > 1 && Vec2::distance(p.front(), p.back()) < kWeld) p.pop_back();
    // Straight-through vertices add nothing but count against the vertex limit.
    bool removed = true;
    while (removed && p.size() > 3) {
        removed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t n = p.size();
            // The dot product tells a straight run from a spike that doubles back: both have no
            // turn, but only the straight one is dropped.
            if (std::fabs(turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-5f &&
                (p[i] - p[(i + n - 1) % n]).dot(p[(i + 1) % n] - p[i]) > 0.0f) {
                p.erase(p.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    if (signedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    return p;
}

bool PolygonDecomposer::isConvex(const Piece& poly) {
    std::vector<int> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    return convexIndices(idx, poly);
}

std::vector<PolygonDecomposer::Piece> PolygonDecomposer::decompose(const std::vector<Vec2>& outline) {
    const Piece v = cleaned(outline);
    if (v.size() < 3 || std::fabs(signedArea(v)) < ShapeLimits::kMinArea) return {};
    if (v.size() <= static_cast<size_t>(b2_maxPolygonVertices) && isConvex(v)) return {v};

    // Ear clipping: cut off, one at a time, a convex corner whose triangle holds no other vertex.
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring(v.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // Reflex and flat corners can't be ears.
            if (cross(v[b] - v[a], v[c] - v[b]) <= 0.0f) continue;
            bool empty = true;
            for (int k : ring)
                if (k != a && k != b && k != c && insideTriangle(v[k], v[a], v[b], v[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut so far
    }
    // After an early break the ring still has more than three vertices, so the uncut rest is left
    // out.
    if (ring.size() == 3 && cross(v[ring[1]] - v[ring[0]], v[ring[2]] - v[ring[1]]) > 0.0f)
        pieces.push_back(ring);

    // Merge neighbours while the result stays convex and within Box2D's vertex limit.
    std::vector<int> merged;
    // Starts over after a merge, as the grown piece may now fit one that was passed over; it ends
    // because a merge removes one piece.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < pieces.size() && !again; ++i)
            for (size_t j = i + 1; j < pieces.size() && !again; ++j) {
                // The two shared corners are counted twice: two triangles give 3 + 3 - 2 = 4
                // vertices.
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(b2_maxPolygonVertices))
                    continue;
                if (!mergeAcross(pieces[i], pieces[j], merged) || !convexIndices(merged, v)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<long>(j));
                again = true;
            }
    }

    std::vector<Piece> out;
    for (const auto& idx : pieces) {
        Piece p;
        for (int k : idx) p.push_back(v[k]);
        out.push_back(std::move(p));
    }
    return out;
}

bool PolygonDecomposer::toShape(const Piece& piece, b2PolygonShape& out) {
    const size_t n = piece.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    // Written as a negated "within limits" so that NaN fails as well; the area test below does the
    // same.
    for (Vec2 p : piece)
        if (!(std::fabs(p.x) <= ShapeLimits::kMaxExtent && std::fabs(p.y) <= ShapeLimits::kMaxExtent))
            return false;
    if (!(std::fabs(signedArea(piece)) >= ShapeLimits::kMinArea)) return false;
    // Box2D welds points this close, which could leave fewer than three. Cleaning can't rule it
    // out, as a later mapping may shrink the piece.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (Vec2::distance(piece[i], piece[j]) < kWeld) return false;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < n; ++i) pts[i] = {piece[i].x, piece[i].y};
    out.Set(pts, static_cast<int32>(n));
    return true;
}
