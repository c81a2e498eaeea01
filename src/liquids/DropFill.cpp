/*
 * Fills a rectangle with a grid of drops once, on waking. The counts come from one shared rule, so
 * dropCount matches what awake creates.
 */
#include "liquids/DropFill.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Scene.hpp"
#include "liquids/DropPrefab.hpp"

namespace {
// A side shorter than the spacing still gets one drop; a side of 1 at a spacing of 0.3 gets 3.
double across(float length, float spacing) {
    return std::max(1.0, std::floor(static_cast<double>(length) / std::max(spacing, DropFill::kMinSpacing)));
}
}  // namespace

double DropFill::dropCount() const {
    return across(fill.w, spacing) * across(fill.h, spacing);
}

int DropFill::columns() const {
    return static_cast<int>(across(fill.w, spacing));
}

int DropFill::rows() const {
    return static_cast<int>(across(fill.h, spacing));
}

void DropFill::awake() {
    const int cols = columns(), lines = rows();
    const float s = std::max(spacing, kMinSpacing);
    const Prefab drop = DropPrefab::prefab(state);
    // Splits the leftover evenly, so the grid sits centred in the rectangle.
    const float x0 = fill.x + (fill.w - static_cast<float>(cols - 1) * s) * 0.5f;
    const float y0 = fill.y + (fill.h - static_cast<float>(lines - 1) * s) * 0.5f;
    for (int row = 0; row < lines; ++row) {
        // Neighbouring rows end up half a spacing apart; a single column stays unshifted and
        // centred.
        const float shift = row % 2 ? s * 0.25f : -s * 0.25f;
        for (int col = 0; col < cols; ++col)
            scene().instantiate(drop, {x0 + static_cast<float>(col) * s + (cols > 1 ? shift : 0.0f),
                                       y0 + static_cast<float>(row) * s});
    }
}
