// Cost of drawing the characters: a frame of the character gallery (eleven heroines, ducks and
// dinosaurs in their states, and every prop) on the software renderer, against the same frame
// with the figures hidden, so the difference is what the figures cost.
#include <benchmark/benchmark.h>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "scenes/CharacterGalleryScene.hpp"
#include "shell/GameTables.hpp"

namespace {
void drawGallery(benchmark::State& state, bool figures) {
    Engine engine;
    GameTables::install(engine);
    engine.scenes().add(CharacterGalleryScene::kName, CharacterGalleryScene::build);
    engine.loadSceneNow(CharacterGalleryScene::kName);
    OffscreenRenderer offscreen;
    GameTables::dress(offscreen.sceneRenderer());
    for (int i = 0; i < 30; ++i) engine.runFrame(Time::fixedDeltaTime);
    int shown = 0;
    for (SkeletonAnimation* skeleton : engine.scene().findObjectsOfType<SkeletonAnimation>()) {
        if (auto* sprite = skeleton->getComponent<SpriteRenderer>()) sprite->visible = figures;
        ++shown;
    }
    for (auto _ : state) offscreen.render(engine.scene());
    state.counters["figures"] = figures ? shown : 0;
}

void BM_CharacterGalleryFrame(benchmark::State& state) {
    drawGallery(state, true);
}
BENCHMARK(BM_CharacterGalleryFrame)->Unit(benchmark::kMillisecond);

void BM_CharacterGalleryFrameWithoutFigures(benchmark::State& state) {
    drawGallery(state, false);
}
BENCHMARK(BM_CharacterGalleryFrameWithoutFigures)->Unit(benchmark::kMillisecond);
}  // namespace
