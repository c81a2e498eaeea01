/*
 * Splits a rectangle into Voronoi cells. cut() scatters one site per grid cell, then cell() starts
 * from the whole rectangle and has clip() cut it once against every other site. As each cut keeps
 * a convex outline convex, the pieces are convex too.
 */
#include "characters/ShatterCutter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Random.hpp"

namespace {
// Keeps a site between 0.15 and 0.85 of its grid cell, so two sites never fall together.
constexpr float kJitter = 0.35f;  // of a grid cell, each way
}

std::vector<std::vector<Vec2>> ShatterCutter::cut(Vec2 size, int pieces) {
    pieces = std::max(1, pieces);
    // A zero or negative side is raised to a sliver, which keeps the divisions below defined.
    const float w = std::max(size.x, 1e-3f), h = std::max(size.y, 1e-3f);
    // Rows of about square cells (long planks break along their length), the pieces shared out
    // over the rows so that there are exactly as many as asked.
    const int rows =
        std::clamp(static_cast<int>(std::lround(std::sqrt(static_cast<float>(pieces) * h / w))), 1, pieces);
    const float ch = h / static_cast<float>(rows);
    std::vector<Vec2> sites;
    for (int r = 0; r < rows; ++r) {
        // The first rows take the remainder. A 2 by 2 square in 5 pieces has 2 rows, of 3 and 2
        // columns. There are never more rows than pieces, so a row has at least one column.
        const int cols = pieces / rows + (r < pieces % rows ? 1 : 0);
        const float cw = w / static_cast<float>(cols);
        for (int c = 0; c < cols; ++c)
            sites.push_back(
                {-w * 0.5f + (static_cast<float>(c) + 0.5f) * cw + Random::Range(-kJitter, kJitter) * cw,
                 -h * 0.5f + (static_cast<float>(r) + 0.5f) * ch + Random::Range(-kJitter, kJitter) * ch});
    }
    const std::vector<Vec2> rectangle{
        {-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
    std::vector<std::vector<Vec2>> cells;
    for (size_t i = 0; i < sites.size(); ++i) {
        std::vector<Vec2> piece = cell(rectangle, sites, i);
        // Drops degenerate cells, so the result can hold fewer outlines than asked for.
        if (piece.size() >= 3 && area(piece) > 1e-4f) cells.push_back(std::move(piece));
    }
    return cells;
}

std::vector<Vec2> ShatterCutter::cell(std::vector<Vec2> outline, std::span<const Vec2> sites, size_t index) {
    const Vec2 own = sites[index];
    for (size_t j = 0; j < sites.size() && outline.size() >= 3; ++j) {
        // A site has no bisector with itself: the normal would be zero.
        if (j == index) continue;
        const Vec2 other = sites[j];
        // Keep the half nearer our own site: the bisector's side away from the other site.
        outline = clip(outline, (own + other) * 0.5f, other - own);
    }
    return outline;
}

std::vector<Vec2> ShatterCutter::clip(const std::vector<Vec2>& outline, Vec2 point, Vec2 normal) {
    std::vector<Vec2> out;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        // Signed distances, scaled by the normal's length. That scale cancels in the crossing
        // below: da = -1 and db = 3 put the new corner at 1/4 of the way from a to b. A corner
        // exactly on the line is kept once and adds no crossing.
        const float da = (a - point).dot(normal), db = (b - point).dot(normal);
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

float ShatterCutter::area(std::span<const Vec2> polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The shoelace sum is negative for clockwise outlines; the absolute value makes the direction
    // irrelevant.
    return std::fabs(twice) * 0.5f;
}

Vec2 ShatterCutter::centroid(std::span<const Vec2> polygon) {
    float twice = 0.0f;
    Vec2 sum{};
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = a.x * b.y - b.x * a.y;
        twice += cross;
        sum += (a + b) * cross;
    }
    // An outline with almost no area would divide by about zero, so the plain mean of its corners
    // is used instead.
    if (std::fabs(twice) < 1e-9f) {
        Vec2 mean{};
        for (Vec2 p : polygon) mean += p;
        return polygon.empty() ? mean : mean / static_cast<float>(polygon.size());
    }
    return sum / (3.0f * twice);
}
