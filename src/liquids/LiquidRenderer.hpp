#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/WorldBatch.hpp"

class DynamicParticle;
class Scene;

// Draws every drop of its scene, one geometry call per state. Each drop is a few stacked discs
// drawn larger than its body, so that neighbours overlap: all rims of a state first, then all
// bodies, then the lighter cores and the shine, which merges a crowd of drops into one body of
// liquid with a single outline around it, the way a metaball pass would. Water is blue and
// glossy, lava orange with a dark crust and a glowing core, steam a pale puff that shrinks away.
// The graphics quality level decides how many of the layers and corners are drawn
// (GraphicsQuality: low keeps the rim and the body).
class LiquidRenderer : public WorldBatch {
  public:
    static constexpr int kSortingOrder = 35;     // above walls and props, under pins
    static constexpr float kDropRadius = 0.19f;  // drawn radius of a resting drop, world units

    // The renderer of a scene, or null.
    static LiquidRenderer* of(const Scene& scene);
    static LiquidRenderer& addTo(Scene& scene);

    void awake() override;
    void drawBatch(Painter& painter, const RectF& view) override;

    // Geometry of the last frame drawn (benchmarks and tests).
    int lastDropsDrawn() const { return lastDropsDrawn_; }
    int lastGeometryCalls() const { return lastGeometryCalls_; }

  private:
    struct Disc {
        float radius;  // times the drop's drawn radius
        Vec2 offset;   // times the drawn radius, before the drop's stretch
        Color color;
    };
    struct Look;
    static const Look& lookOf(int state);
    void drawState(Painter& painter, const RectF& view, int state);
    void addDisc(Vec2 center, Vec2 radii, Color color, int segments);

    std::vector<PaintVertex> vertices_;
    std::vector<int> indices_;
    struct Placed {
        Vec2 center, radii;
        bool interior = false;  // surrounded by drops of its state
        bool covered = false;   // a drop of its state lies above it
    };
    void findInterior(float reach);
    static uint64_t cellKey(int32_t x, int32_t y);

    std::vector<Placed> placed_;  // the drops of the state being drawn
    std::vector<std::pair<uint64_t, uint32_t>> cells_;
    int lastDropsDrawn_ = 0;
    int lastGeometryCalls_ = 0;
    static Ref<LiquidRenderer> current_;
};
