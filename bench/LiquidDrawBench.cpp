// Cost of drawing the liquid: 1,000 drops (water and lava pooled at the bottom of the screen, a
// cloud of steam above) drawn off-screen at the full 1080 x 1920, through the world pass of the
// scene renderer, which draws them through the liquid renderer: per state one density field, one
// shaded picture and its sparkles. Goal: under 4 ms a frame. For comparison, the same drops drawn
// as one circle sprite each (the plain way).
//
// FERROWIN_BENCH_SHOT=file.png writes the liquid frame as PNG, to look at what was measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "art/Palette.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/LiquidRenderer.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/ScreenCapture.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr int kDrops = 1000;

// Half the drops are a pool of water, three tenths a pool of lava beside it, and the rest a cloud
// of steam above them, each packed as drops settle (0.22 apart).
DynamicParticle::STATES stateOf(int i) {
    if (i < 500) return DynamicParticle::STATES::WATER;
    if (i < 800) return DynamicParticle::STATES::LAVA;
    return DynamicParticle::STATES::GAS;
}

Vec2 packed(int k, int columns, Vec2 origin) {
    return {origin.x + 0.22f * static_cast<float>(k % columns) + (k / columns % 2 ? 0.11f : 0.0f),
            origin.y + 0.2f * static_cast<float>(k / columns)};
}

Vec2 poolPosition(int i) {
    if (i < 500) return packed(i, 25, {-5.2f, -9.4f});
    if (i < 800) return packed(i - 500, 20, {0.6f, -9.4f});
    return packed(i - 800, 40, {-4.4f, 0.0f});
}

void fillPool(Scene& scene, bool asSprites) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    for (int i = 0; i < kDrops; ++i) {
        if (asSprites) {
            GameObject& o = scene.createObject("Drop");
            o.transform().setPosition(poolPosition(i));
            auto& s = o.addComponent<SpriteRenderer>();
            s.shape = SpriteShape::Circle;
            s.size = {0.38f, 0.38f};
            s.fillColor = Palette::Water;
            continue;
        }
        scene.instantiate(DropPrefab::prefab(stateOf(i)), poolPosition(i));
    }
}

void drawPool(benchmark::State& state, bool asSprites) {
    Engine engine;
    engine.scenes().add("Pool", [asSprites](Scene& scene) { fillPool(scene, asSprites); });
    engine.loadSceneNow("Pool");
    OffscreenRenderer out;
    Camera* camera = Camera::main();
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        out.painter().beginFrame();
        out.sceneRenderer().drawWorld(engine.scene(), *camera);
        out.painter().beginFrame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["ms_per_frame"] = total / frames;
    if (const char* shot = std::getenv("FERROWIN_BENCH_SHOT"); shot && !asSprites) {
        // One clean frame over the sky (the timed ones draw over each other).
        out.painter().beginFrame();
        out.painter().clear(Palette::SkyTop);
        out.sceneRenderer().drawWorld(engine.scene(), *camera);
        std::string error;
        if (!ScreenCapture::savePNG(ScreenCapture::readRGB(out.sdl()).get(), shot, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    if (!asSprites)
        if (LiquidRenderer* r = LiquidRenderer::of(engine.scene())) {
            state.counters["drops"] = r->lastDropsDrawn();
            state.counters["layers"] = r->lastLayersDrawn();
            state.counters["field_cells"] = r->lastFieldCells();
            std::printf(
                "liquid draw (%d drops, %d pictures, %d field cells): %.3f ms a frame (goal < 4 ms)\n",
                r->lastDropsDrawn(), r->lastLayersDrawn(), r->lastFieldCells(), total / frames);
        }
}

void BM_LiquidDrawThousandDrops(benchmark::State& state) {
    drawPool(state, false);
}
BENCHMARK(BM_LiquidDrawThousandDrops)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ThousandCircleSprites(benchmark::State& state) {
    drawPool(state, true);
}
BENCHMARK(BM_ThousandCircleSprites)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
