#include "liquids/LiquidRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "art/GraphicsQuality.hpp"
#include "art/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/LiquidLook.hpp"
#include "liquids/LiquidNoise.hpp"
#include "liquids/WaterDetails.hpp"
#include "render/Painter.hpp"

Ref<LiquidRenderer> LiquidRenderer::current_;

LiquidRenderer* LiquidRenderer::of(const Scene& scene) {
    LiquidRenderer* r = current_.get();
    return r && &r->scene() == &scene && !r->isDestroyMarked() ? r : nullptr;
}

LiquidRenderer& LiquidRenderer::addTo(Scene& scene) {
    GameObject& object = scene.createObject("Liquids");
    auto& renderer = object.addComponent<LiquidRenderer>();
    current_ = &renderer;
    return renderer;
}

void LiquidRenderer::awake() {
    sortingOrder = kSortingOrder;
    current_ = this;
}

RectF LiquidRenderer::visibleWorld(const Painter& painter, const RectF& view) {
    // The canvas as the painter clips it, taken back into the world.
    const RectF clip = painter.clip();
    const Affine2 back = painter.transform().inverse();
    const Vec2 a = back.apply({clip.x, clip.y}), b = back.apply({clip.right(), clip.bottom()});
    const RectF canvas{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return canvas.intersection(view);
}

void LiquidRenderer::drawBatch(Painter& painter, const RectF& view) {
    lastDropsDrawn_ = lastLayersDrawn_ = lastFieldCells_ = 0;
    const float pixels = painter.pixelScale();
    if (!(pixels > 0.0f)) return;
    const RectF visible = visibleWorld(painter, view);
    if (visible.empty()) return;
    Engine* engine = Engine::current();
    const double time = engine ? engine->clock().time : 0.0;
    // Steam behind the liquids, lava over water (it is the hotter, brighter one).
    const GraphicsQuality::Detail& detail = GraphicsQuality::detail();
    for (STATES state : {STATES::GAS, STATES::WATER, STATES::LAVA})
        drawState(painter, visible, detail.liquidCellPixels / pixels, time, state, detail.liquidDetails);
}

void LiquidRenderer::gather(STATES state, const RectF& near, double time, float sigma,
                            std::vector<LiquidField::Drop>& drops) const {
    drops.clear();
    const Scene& own = scene();
    for (const DynamicParticle* drop : DropRegistry::drops()) {
        if (drop->currentState != state || &drop->scene() != &own || drop->isDestroyMarked()) continue;
        const Vec2 c = drop->transform().position();
        if (!near.contains(c)) continue;
        drops.push_back(state == STATES::GAS ? puffOf(*drop, c, time) : dropOf(*drop, c, sigma));
    }
}

LiquidField::Drop LiquidRenderer::dropOf(const DynamicParticle& drop, Vec2 center, float sigma) {
    // A fast drop is a streak along its way, so that a thin stream reads as one ribbon.
    if (const Rigidbody2D* body = drop.getComponent<Rigidbody2D>()) {
        const Vec2 v = body->velocity();
        const float trail = std::min(kMaxTrail, (v.length() - kStreakSpeed) * kTrailSeconds);
        if (trail > 0.0f) return LiquidField::Drop::streak(center, v, trail, sigma);
    }
    // Slower, the shown picture carries the stretch with speed; the drop widens by as much as
    // its drawn radius grows.
    const GameObject* picture = drop.currentImage.get();
    const float stretch = picture ? std::fabs(picture->transform().localScale().x) : 1.0f;
    return LiquidField::Drop::stretched(center, std::max(0.0f, stretch - 1.0f) * kDrawnRadius, sigma);
}

LiquidField::Drop LiquidRenderer::puffOf(const DynamicParticle& drop, Vec2 center, double time) {
    // A drop of steam shrinks away (its own scale); drawn, it is a puff that swells, thins out
    // and sways as it rises, in parts drifting apart. The sway starts from its birth time.
    const float left = std::clamp(std::fabs(drop.transform().localScale().y), 0.0f, 1.0f);
    const float age = std::max(0.0f, static_cast<float>(time) - drop.startTime);
    uint32_t bits = 0;
    std::memcpy(&bits, &drop.startTime, sizeof bits);
    const float phase = 6.2831853f * LiquidNoise::hash(static_cast<int32_t>(bits), 17);
    const float sway = 0.12f * std::min(1.0f, age * 2.0f) * std::sin(age * 2.6f + phase);
    // Weighed by the square root of what is left, a puff stays visible longer and fades at the end.
    return {center + Vec2{sway, 0.0f}, std::sqrt(left), 0.03f + 0.12f * (1.0f - left), 3, phase + age * 1.3f};
}

void LiquidRenderer::drawState(Painter& painter, const RectF& visible, float cell, double time, STATES state,
                               bool details) {
    Layer& layer = layers_[static_cast<size_t>(state)];
    const LiquidField::Shape shape = LiquidLook::shapeOf(state, cell);
    // Drops just off screen still shape the surface at its edge.
    gather(state, visible.inflated(shape.reach + 3.0f * shape.sigma), time, shape.sigma, layer.drops);
    if (!layer.field.build(layer.drops, visible, shape)) return;
    LiquidLook::paint(state, layer.field, time, layer.image);
    painter.drawImage(layer.image, layer.field.worldRect());
    if (details && state == STATES::WATER) WaterDetails::draw(painter, layer.field, time);
    lastDropsDrawn_ += static_cast<int>(layer.drops.size());
    lastFieldCells_ += layer.field.width() * layer.field.height();
    ++lastLayersDrawn_;
}
