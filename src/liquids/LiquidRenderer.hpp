#pragma once

#include <array>
#include <vector>

#include "engine/Ref.hpp"
#include "liquids/DynamicParticle.hpp"
#include "liquids/LiquidField.hpp"
#include "render/PixelImage.hpp"
#include "render/WorldBatch.hpp"

class Scene;

// Draws every drop of its scene as bodies of liquid, one picture per state, however many drops
// there are. The drops of a state become a smooth density field on a coarse grid (LiquidField,
// a cell of kCellPixels canvas pixels), whose surface merges neighbours into one body; the field
// is shaded cell by cell into a small picture (LiquidLook) that is stretched over the world with
// smooth filtering (Painter::drawImage), the same on the software and the accelerated renderers.
// Water then gets a few sparkles and bubbles (WaterDetails). Steam goes behind, lava over water.
class LiquidRenderer : public WorldBatch {
  public:
    static constexpr int kSortingOrder = 35;      // above walls and props, under pins
    static constexpr float kCellPixels = 5.0f;    // side of a field cell, in canvas pixels (high quality)
    static constexpr float kDrawnRadius = 0.16f;  // a lone drop as drawn, world units
    // Faster than kStreakSpeed (units a second), a drop is drawn as a streak reaching as far as
    // it travels in kTrailSeconds past that speed, each way, and at most kMaxTrail.
    static constexpr float kStreakSpeed = 1.5f;
    static constexpr float kTrailSeconds = 0.07f;
    static constexpr float kMaxTrail = 0.6f;

    // The renderer of a scene, or null.
    static LiquidRenderer* of(const Scene& scene);
    // Adds an object "Liquids" carrying a new renderer to the scene.
    static LiquidRenderer& addTo(Scene& scene);

    void awake() override;
    void drawBatch(Painter& painter, const RectF& view) override;

    // What the last frame drew (benchmarks and tests).
    int lastDropsDrawn() const { return lastDropsDrawn_; }
    int lastLayersDrawn() const { return lastLayersDrawn_; }  // pictures, at most one per state
    int lastFieldCells() const { return lastFieldCells_; }

  private:
    using STATES = DynamicParticle::STATES;
    struct Layer {
        std::vector<LiquidField::Drop> drops;
        LiquidField field;
        PixelImage image;
    };
    void drawState(Painter& painter, const RectF& visible, float cell, double time, STATES state,
                   bool details);
    void gather(STATES state, const RectF& near, double time, float sigma,
                std::vector<LiquidField::Drop>& drops) const;
    static LiquidField::Drop dropOf(const DynamicParticle& drop, Vec2 center, float sigma);
    static LiquidField::Drop puffOf(const DynamicParticle& drop, Vec2 center, double time);
    static RectF visibleWorld(const Painter& painter, const RectF& view);

    std::array<Layer, 3> layers_;  // by state value
    int lastDropsDrawn_ = 0;
    int lastLayersDrawn_ = 0;
    int lastFieldCells_ = 0;
    static Ref<LiquidRenderer> current_;
};
