/*
 * Works out where a body of liquid puts its drops and creates them on waking. dropCount() and
 * dropPlaces() share the same grid arithmetic, so the number announced beforehand matches the
 * drops made.
 */
#include "liquids/DropFill.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Scene.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/LiquidTemplates.hpp"

namespace {
constexpr double kMaxGrid = 4.0 * LiquidTemplates::kMaxDropsPerLevel;

// Whole steps that fit in the length, at least one: 1.0 at 0.26 gives 3. Raising the spacing to
// kMinSpacing also rules out a division by zero.
double across(float length, float spacing) {
    return std::max(1.0, std::floor(static_cast<double>(length) / std::max(spacing, DropFill::kMinSpacing)));
}
}  // namespace

double DropFill::gridCount() const {
    const RectF box = fill.bounds();
    return across(box.w, spacing) * across(box.h, spacing);
}

std::vector<Vec2> DropFill::dropPlaces() const {
    std::vector<Vec2> places;
    // A polygon's grid too big for any level is not laid out (the level's drop limit refuses it).
    if (fill.isPolygon() && gridCount() > kMaxGrid) return places;
    const RectF box = fill.bounds();
    const int cols = static_cast<int>(across(box.w, spacing)),
              lines = static_cast<int>(across(box.h, spacing));
    const float s = std::max(spacing, kMinSpacing);
    // Half the space left over goes on each side: 3 columns at 0.26 in a width of 1.0 start 0.24
    // in.
    const float x0 = box.x + (box.w - static_cast<float>(cols - 1) * s) * 0.5f;
    const float y0 = box.y + (box.h - static_cast<float>(lines - 1) * s) * 0.5f;
    for (int row = 0; row < lines; ++row) {
        // Neighbouring rows end up half a spacing apart. The quarter shift keeps centres inside
        // the box, since the margin is at least half a spacing whenever there are several columns.
        const float shift = row % 2 ? s * 0.25f : -s * 0.25f;
        for (int col = 0; col < cols; ++col) {
            const Vec2 p{x0 + static_cast<float>(col) * s + (cols > 1 ? shift : 0.0f),
                         y0 + static_cast<float>(row) * s};
            if (!fill.isPolygon() || fill.contains(p)) places.push_back(p);
        }
    }
    if (places.empty() && fill.isPolygon()) {
        Vec2 middle{};
        for (Vec2 c : fill.polygon) middle = middle + c;
        places.push_back(middle * (1.0f / static_cast<float>(fill.polygon.size())));
    }
    return places;
}

// A rectangle is counted by multiplication alone; a polygon has to be laid out to know which
// places fall inside.
double DropFill::dropCount() const {
    if (!fill.isPolygon()) return gridCount();
    const double grid = gridCount();
    // Past the bound the grid's own count stands in: the limit refuses the level either way.
    return grid > kMaxGrid ? grid : static_cast<double>(dropPlaces().size());
}

void DropFill::awake() {
    const Prefab drop = DropPrefab::prefab(state);
    for (Vec2 p : dropPlaces()) scene().instantiate(drop, p);
}
