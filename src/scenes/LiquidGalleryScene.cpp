#include "scenes/LiquidGalleryScene.hpp"

#include "art/Palette.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "level/LevelTemplates.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/ParticleGenerator.hpp"
#include "pins/PinPrefab.hpp"
#include "render/SpriteRenderer.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/SceneStage.hpp"

namespace {
using STATES = DynamicParticle::STATES;

// A level block from the standard templates ("Wall", "Ground"), sized as a level file would.
void block(Scene& scene, const char* prefab, Vec2 at, Vec2 size) {
    const LevelTemplate* t = GameLevelTemplates::get().find(prefab);
    if (!t) return;
    scene.instantiate(t->prefab(), at, 0.0f, nullptr, [size](GameObject& o) {
        if (auto* sprite = o.getComponent<SpriteRenderer>()) sprite->size = size;
        if (auto* box = o.getComponent<BoxCollider2D>()) box->setSize(size);
    });
}

// Drops packed in rows from a lower left corner, the way they lie once settled.
void fill(Scene& scene, STATES state, Vec2 corner, int columns, int count) {
    constexpr float kStep = 0.24f;
    for (int i = 0; i < count; ++i) {
        const float x =
            corner.x + kStep * static_cast<float>(i % columns) + (i / columns % 2 ? kStep / 2 : 0.0f);
        const float y = corner.y + kStep * 0.87f * static_cast<float>(i / columns);
        scene.instantiate(DropPrefab::prefab(state), {x, y});
    }
}

// A metal pipe ending at `mouth`, reaching in from the left edge of the screen.
void pipe(Scene& scene, Vec2 mouth) {
    constexpr float kLeft = -6.0f;
    GameObject& o = scene.createObject("Pipe");
    o.transform().setPosition({(kLeft + mouth.x) / 2, mouth.y});
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.shape = SpriteShape::Box;
    sprite.fillColor = Palette::Metal;
    sprite.size = {mouth.x - kLeft + 0.2f, 0.5f};
    sprite.cornerRadius = 0.18f;
    sprite.sortingOrder = 40;  // over the liquid leaving it
}

ParticleGenerator& tap(Scene& scene, Vec2 at, STATES state, float interval, Vec2 push) {
    GameObject& o = scene.createObject("Tap");
    o.transform().setPosition(at);
    auto& generator = o.addComponent<ParticleGenerator>();
    generator.particlesState = state;
    generator.SPAWN_INTERVAL = interval;
    generator.particleForce = push;
    return generator;
}
}  // namespace

void LiquidGalleryScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene, Palette::SkyTop, Palette::SkyBottom);
    // Above: water and lava held back by pins, as a level shows them.
    block(scene, "Wall", {-5.1f, 4.9f}, {0.5f, 5.0f});
    block(scene, "Wall", {-1.35f, 4.9f}, {0.5f, 5.0f});
    PinPrefab::build(scene, {-0.6f, 2.45f}, 0.0f, 4.8f, {3.0f, 2.45f});
    fill(scene, STATES::WATER, {-4.65f, 2.75f}, 14, 150);
    block(scene, "Wall", {1.35f, 4.9f}, {0.5f, 5.0f});
    block(scene, "Wall", {5.1f, 4.9f}, {0.5f, 5.0f});
    PinPrefab::build(scene, {0.6f, 2.45f}, 180.0f, 4.8f, {-3.0f, 2.45f});
    fill(scene, STATES::LAVA, {1.8f, 2.75f}, 14, 130);

    // Below: a tank of water with a tap pouring into it, and a pool of lava beside it with a
    // drip of water hissing into steam and more steam rising from vents along it.
    block(scene, "Ground", {0.0f, -8.8f}, {11.8f, 2.6f});
    block(scene, "Wall", {-5.25f, -4.6f}, {0.5f, 6.0f});
    block(scene, "Wall", {-0.55f, -4.9f}, {0.5f, 5.4f});
    fill(scene, STATES::WATER, {-4.8f, -7.35f}, 17, 300);
    pipe(scene, {-3.9f, -0.8f});
    tap(scene, {-4.0f, -0.8f}, STATES::WATER, 0.06f, {6.0f, 0.0f});
    block(scene, "Wall", {0.25f, -5.9f}, {0.5f, 3.4f});
    block(scene, "Wall", {5.3f, -5.9f}, {0.5f, 3.4f});
    fill(scene, STATES::LAVA, {0.7f, -7.35f}, 18, 250);
    tap(scene, {3.6f, -1.2f}, STATES::WATER, 0.25f, {0.0f, 0.0f});
    struct Vent {
        float x, interval, push;
    };
    for (const Vent& v : {Vent{1.3f, 0.09f, -3.0f}, Vent{2.1f, 0.07f, 2.0f}, Vent{2.9f, 0.11f, -1.5f},
                          Vent{3.8f, 0.08f, 3.0f}, Vent{4.6f, 0.1f, -2.5f}})
        tap(scene, {v.x, -4.75f}, STATES::GAS, v.interval, {v.push, 1.0f});
}
