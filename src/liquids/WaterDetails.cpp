/*
 * Collects the columns where the water is deep enough, then scatters sparkles and bubbles over
 * them. Each shape is a numbered slot that goes through rounds; slot and round number are hashed
 * into its column, size and depth, so nothing is stored between frames. The two drawing passes
 * rely on `draw` to hand them a list that isn't empty.
 */
#include "liquids/WaterDetails.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Palette.hpp"
#include "liquids/LiquidField.hpp"
#include "liquids/LiquidNoise.hpp"
#include "render/Painter.hpp"

namespace {
// Where a repeating event of slot `slot` stands at `time`: which round it is in and how far
// through it (0..1). Each slot has its own period and phase.
struct Round {
    int32_t number;
    float progress;
};

Round roundOf(int32_t slot, int32_t salt, double time, double period) {
    // For a hash between 0 and 1, a period of 1.5 becomes 1.2 to 1.8 seconds, so the slots drift
    // apart instead of flashing together.
    const double length = period * (0.8 + 0.4 * LiquidNoise::hash(slot, salt));
    const double at = time / length + LiquidNoise::hash(slot, salt + 1);
    const double whole = std::floor(at);
    // The remainder is taken in 64 bits, so the number still fits an int32_t however long the game
    // has run.
    return {static_cast<int32_t>(static_cast<int64_t>(whole) % 1000003), static_cast<float>(at - whole)};
}

// A column of the surface picked for (slot, round).
int pickColumn(const int* columns, int count, int32_t slot, int32_t round, int32_t salt) {
    const float pick = LiquidNoise::hash(slot * 7919 + round, salt);
    // Needs at least one column. With 40 of them a pick of 0.5 gives index 20; a pick of 1.0 would
    // give 40, past the end, and is held to 39.
    return columns[std::min(count - 1, static_cast<int>(pick * static_cast<float>(count)))];
}
}  // namespace

void WaterDetails::draw(Painter& painter, const LiquidField& field, double time) {
    // Columns with a top surface on screen over a body of some depth (not a lone drop).
    constexpr float kBody = 0.45f;  // world units
    std::vector<int> surface;
    for (int x = 1; x + 1 < field.width(); ++x) {
        const float top = field.topOf(x);
        const int below = static_cast<int>(top) + 1;
        // A negative top means the column has no surface, so it is tested before `below` is used
        // as a row. Thickness is in cells and is turned into world units for the comparison.
        if (top >= 0.0f && below < field.height() && field.thickness(x, below) * field.cell() >= kBody)
            surface.push_back(x);
    }
    // Too narrow for details; this also keeps the picks below from an empty list.
    if (surface.size() < 8) return;
    const int count = static_cast<int>(surface.size());
    drawSparkles(painter, field, time, surface.data(), count);
    drawBubbles(painter, field, time, surface.data(), count);
}

void WaterDetails::drawSparkles(Painter& painter, const LiquidField& field, double time, const int* columns,
                                int count) {
    // One sparkle for every 30 columns: 90 give 3, and 180 or more give 6.
    const int sparkles = std::clamp(count / 30, 1, kMaxSparkles);
    for (int32_t k = 0; k < sparkles; ++k) {
        const Round r = roundOf(k, 7, time, 1.5);
        constexpr float kLit = 0.5f;  // part of its round a sparkle shows
        if (r.progress >= kLit) continue;
        // Rises from 0 to 1 at a quarter of the round and is back at 0 by the half, so a sparkle
        // never pops in or out.
        const float flare = std::sin(3.14159265f * r.progress / kLit);
        const int column = pickColumn(columns, count, k, r.number, 3);
        const float row = field.topOf(column) + 2.0f + 3.0f * LiquidNoise::hash(k, r.number);
        const int cellRow = static_cast<int>(row);
        // The column was picked by hash, not by shape, so the spot may lie outside the water; the
        // sparkle is then left out for this frame.
        if (cellRow >= field.height() || field.distance(column, cellRow) < 1.0f) continue;
        const Vec2 at = field.worldOf(static_cast<float>(column), row);
        const float radius = (0.09f + 0.06f * LiquidNoise::hash(r.number, k)) * flare;
        if (radius * painter.pixelScale() < 1.5f) continue;
        painter.fillSoftCircle(at, radius * 0.7f, radius * 0.9f, Palette::White.withAlpha(0.45f * flare));
        painter.fillStar(at, radius, Palette::White.withAlpha(0.95f * flare), 0.26f, 4,
                         20.0f * LiquidNoise::hash(r.number, k + 5));
    }
}

void WaterDetails::drawBubbles(Painter& painter, const LiquidField& field, double time, const int* columns,
                               int count) {
    const int bubbles = std::clamp(count / 25, 1, kMaxBubbles);
    const float cell = field.cell();
    for (int32_t k = 0; k < bubbles; ++k) {
        const Round r = roundOf(k, 31, time, 2.6);
        const int column = pickColumn(columns, count, k, r.number, 37);
        // Starts deep down and rises to the surface, swaying a little, fading in and out.
        const float start = (0.9f + 1.6f * LiquidNoise::hash(k, r.number + 41)) / cell;
        // Rows count downward: the bubble starts `start` + 3 rows under the surface and ends 3
        // rows under it. The top is read anew each frame, so it follows moving water.
        const float row = field.topOf(column) + 3.0f + start * (1.0f - r.progress);
        const float sway = 0.08f * std::sin(static_cast<float>(time) * 3.0f + static_cast<float>(k) * 1.7f);
        const int cellRow = static_cast<int>(row);
        if (cellRow >= field.height() || field.distance(column, cellRow) < 3.0f) continue;
        const Vec2 at = field.worldOf(static_cast<float>(column), row) + Vec2{sway, 0.0f};
        // Full between one sixth and five sixths of the round; at 0.1 it is 0.6. It is 0 at both
        // ends, which hides the jump to the next round's column.
        const float fade = std::min({1.0f, r.progress * 6.0f, (1.0f - r.progress) * 6.0f});
        const float radius = 0.07f + 0.05f * LiquidNoise::hash(r.number, k + 43);
        painter.fillCircle(at, radius, Palette::WaterLight.withAlpha(0.3f * fade));
        painter.strokeCircle(at, radius, 0.03f, Palette::WaterSurface.withAlpha(0.85f * fade));
        // A glint to the upper left. It reaches about 0.78 of the radius from the centre, so it
        // stays inside the ring.
        painter.fillCircle(at + Vec2{-0.35f, 0.35f} * radius, radius * 0.28f,
                           Palette::White.withAlpha(0.8f * fade));
    }
}
