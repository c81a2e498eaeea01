// The drops' density field: an even crowd makes one flat, smooth body with no pattern of drops
// in it, a lone drop shows at about its drawn size and widens when stretched, and drops beyond
// the visible part still shape the surface at its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "liquids/LiquidField.hpp"
#include "liquids/LiquidLook.hpp"
#include "render/PixelImage.hpp"

namespace {
constexpr float kCell = 5.0f / 96.0f;  // the renderer's cell under the default camera
const RectF kScreen{-5.625f, -10.0f, 11.25f, 20.0f};

LiquidField::Shape waterShape() {
    return LiquidLook::shapeOf(DynamicParticle::STATES::WATER, kCell);
}

// A settled pool: rows 0.21 apart, drops 0.24 apart, every other row shifted by half.
std::vector<LiquidField::Drop> pool(Vec2 corner, int columns, int rows) {
    std::vector<LiquidField::Drop> drops;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            drops.push_back({{corner.x + 0.24f * static_cast<float>(c) + (r % 2 ? 0.12f : 0.0f),
                              corner.y + 0.21f * static_cast<float>(r)}});
    return drops;
}

// The cell whose centre is nearest to a world point.
std::pair<int, int> cellAt(const LiquidField& f, Vec2 p) {
    const RectF r = f.worldRect();
    return {static_cast<int>((p.x - r.x) / f.cell()), static_cast<int>((r.bottom() - p.y) / f.cell())};
}
}  // namespace

TEST(LiquidFieldTest, AnEvenCrowdMakesOneFlatSmoothBodyWithNoPatternOfDrops) {
    LiquidField field;
    ASSERT_TRUE(field.build(pool({-3.0f, -2.0f}, 20, 10), kScreen, waterShape()));
    // The top surface over the middle of the pool: level to a fraction of a cell, and above the
    // top row's bodies (radius 0.12) but not far above them.
    const float topRow = -2.0f + 0.21f * 9.0f;
    float highest = -1e9f, lowest = 1e9f;
    for (float x = -2.0f; x <= 1.0f; x += 0.02f) {
        const int column = cellAt(field, {x, 0.0f}).first;
        const float top = field.topOf(column);
        ASSERT_GE(top, 0.0f);
        const float y = field.worldOf(static_cast<float>(column), top).y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_LT(highest - lowest, 0.4f * kCell) << "a scalloped surface";
    EXPECT_GT(lowest, topRow + 0.15f);
    EXPECT_LT(highest, topRow + 0.3f);
    // Inside there are no holes between drops, and once shaded, the water on a drop looks like
    // the water halfway to its neighbours (their mean, so that the slow light drifting through
    // the body cancels out): no pattern of lit spots.
    PixelImage image;
    LiquidLook::paint(DynamicParticle::STATES::WATER, field, 0.0, image);
    auto pixel = [&](Vec2 p, int shift) {
        const auto [x, y] = cellAt(field, p);
        return static_cast<int>((image.row(y)[x] >> shift) & 0xFF);
    };
    int worst = 0;
    for (int r = 2; r < 7; ++r)
        for (int c = 2; c < 17; ++c) {
            const Vec2 on{-3.0f + 0.24f * static_cast<float>(c) + (r % 2 ? 0.12f : 0.0f),
                          -2.0f + 0.21f * static_cast<float>(r)};
            const Vec2 left = on - Vec2{0.12f, 0.0f}, right = on + Vec2{0.12f, 0.0f};
            const auto [bx, by] = cellAt(field, right);
            ASSERT_GT(field.distance(bx, by), 1.0f)
                << "a hole between drops at " << right.x << ", " << right.y;
            for (int shift : {0, 8, 16})
                worst = std::max(
                    worst, std::abs(2 * pixel(on, shift) - pixel(left, shift) - pixel(right, shift)) / 2);
        }
    EXPECT_LE(worst, 2) << "the water shows where its drops are";
}

TEST(LiquidFieldTest, ALoneDropShowsAtAboutItsDrawnSizeAndWidensWhenStretched) {
    auto extents = [](const LiquidField::Drop& drop) {
        LiquidField field;
        const std::vector<LiquidField::Drop> drops = {drop};
        EXPECT_TRUE(field.build(drops, kScreen, waterShape()));
        auto extent = [&](Vec2 step) {
            float reach = 0.0f;
            for (Vec2 p{0.0f, 0.0f}; reach < 1.0f; p += step, reach += step.length()) {
                const auto [x, y] = cellAt(field, p);
                if (field.distance(x, y) <= 0.0f) break;
            }
            return 2.0f * reach;
        };
        return Vec2{extent({0.005f, 0.0f}), extent({0.0f, 0.005f})};
    };
    const Vec2 still = extents({{0.0f, 0.0f}});
    EXPECT_NEAR(still.x, 0.32f, 0.05f);
    EXPECT_NEAR(still.y, 0.32f, 0.05f);
    const Vec2 stretched = extents(LiquidField::Drop::stretched({0.0f, 0.0f}, 0.08f, waterShape().sigma));
    EXPECT_GT(stretched.x, still.x + 0.08f);
    EXPECT_NEAR(stretched.y, still.y, 0.03f) << "widened, not swollen";
}

TEST(LiquidFieldTest, DropsBeyondTheVisiblePartStillShapeTheSurfaceAtItsEdge) {
    // A pool cut by the edge of the view: the cells along the edge must see the drops past it.
    const std::vector<LiquidField::Drop> drops = pool({-1.5f, -1.0f}, 14, 6);
    LiquidField whole, cut;
    ASSERT_TRUE(whole.build(drops, kScreen, waterShape()));
    ASSERT_TRUE(cut.build(drops, {0.0f, -10.0f, 5.625f, 20.0f}, waterShape()));
    for (float y = -1.2f; y <= 0.4f; y += 0.05f) {
        const Vec2 at{0.01f, y};
        const auto [wx, wy] = cellAt(whole, at);
        const auto [cx, cy] = cellAt(cut, at);
        ASSERT_NEAR(whole.worldOf(static_cast<float>(wx), static_cast<float>(wy)).x,
                    cut.worldOf(static_cast<float>(cx), static_cast<float>(cy)).x, 1e-4f);
        EXPECT_NEAR(cut.density(cx, cy), whole.density(wx, wy), 1e-3f) << "at y " << y;
    }
}

TEST(LiquidFieldTest, AThinFastStreamIsOneRibbonWhereStillDropsAreBeads) {
    // A spring's stream: drops 0.6 apart falling at 8 units a second (the renderer's trail past
    // 1.5 units a second, 0.07 s each way).
    const LiquidField::Shape shape = waterShape();
    const float trail = (8.0f - 1.5f) * 0.07f;
    std::vector<LiquidField::Drop> beads, stream;
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{0.0f, -2.0f + 0.6f * static_cast<float>(i)};
        beads.push_back({at});
        stream.push_back(LiquidField::Drop::streak(at, {0.0f, -8.0f}, trail, shape.sigma));
    }
    auto insideAt = [&](const std::vector<LiquidField::Drop>& drops, Vec2 p) {
        LiquidField field;
        EXPECT_TRUE(field.build(drops, kScreen, shape));
        const auto [x, y] = cellAt(field, p);
        return field.density(x, y) > shape.threshold;
    };
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Vec2 between{0.0f, -2.0f + 0.6f * static_cast<float>(i) + 0.3f};
        EXPECT_FALSE(insideAt(beads, between)) << "still drops that far apart stand apart";
        EXPECT_TRUE(insideAt(stream, between)) << "the stream has no gaps";
        EXPECT_FALSE(insideAt(stream, between + Vec2{0.4f, 0.0f})) << "and stays thin";
    }
}
