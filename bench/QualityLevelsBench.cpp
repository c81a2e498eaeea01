// What the graphics quality levels cost: the heaviest level scene the game draws, once at each
// level, drawn off-screen at 1080 x 1920 the way the game draws it (world, then UI).
//
// The scene is a level built by the level builder (ground, walls, fruits, the level's screens and
// top bar) with six pins, two of them holding up a chamber of 208 water drops on the left and one
// of 208 lava drops on the right. The two are pulled out at the start and both liquids pour into
// the pit below, where they meet and steam. 8 s of the pour run, then the level is won and 15 s
// of the win screen run, with its sunburst and a growing confetti shower. Every frame's work is
// timed; every sixth frame of the pour and every ninth of the win screen is also drawn and the
// drawing timed apart (drawing is most of a frame, and the samples spread over the whole run).
// Times are the main thread's CPU time; each level runs three times, in turns, and the best round
// is shown with the worst beside it, which tells how busy the machine was. Each level runs the same
// frames: the pour is deterministic.
//
// Prints a line per level: the median milliseconds of drawing a frame and the mean of a whole frame
// (work plus drawing), in the pour and on the win screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameStats.hpp"
#include "art/GraphicsQuality.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/Window_Confetti.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/LiquidRenderer.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/PinPrefab.hpp"
#include "render/OffscreenRenderer.hpp"
#include "render/SceneRenderer.hpp"
#include "render/ScreenCapture.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "shell/GameTables.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiRenderer.hpp"

namespace {

using namespace bench;
constexpr int kPourFrames = 480;
constexpr int kPourDrawEvery = 6;
constexpr int kWinFrames = 900;
constexpr int kWinDrawEvery = 9;
constexpr int kRounds = 3;

// Two chambers at the top, each closed by a pin, over a pit with ledges, fruits and more pins.
constexpr const char* kLevel = R"({
  "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
  "objects": [
    { "prefab": "Ground", "position": [0, -8.8], "size": [11.8, 2.6] },
    { "prefab": "Wall", "position": [-5.35, 0.4], "size": [0.5, 16.2] },
    { "prefab": "Wall", "position": [-0.5, 5.2], "size": [0.4, 6.6] },
    { "prefab": "Wall", "position": [0.5, 5.2], "size": [0.4, 6.6] },
    { "prefab": "Wall", "position": [5.35, 0.4], "size": [0.5, 16.2] },
    { "prefab": "Wall", "position": [-3.6, -2.2], "rotation": -12, "size": [3.4, 0.45] },
    { "prefab": "Wall", "position": [3.6, -2.2], "rotation": 12, "size": [3.4, 0.45] },
    { "prefab": "Fruit", "position": [-3.8, -1.4], "kind": "Apple" },
    { "prefab": "Fruit", "position": [3.8, -1.4], "kind": "Pear" },
    { "prefab": "Fruit", "position": [0.0, -6.9], "kind": "Cherry" }
  ] })";

struct Figures {
    std::vector<double> drawMs, workMs;
    int drops = 0, confetti = 0;
};

void fill(Scene& scene, const LevelFile& level) {
    LevelSceneBuilder::build(scene, level);
    // The chambers' floors (pulled at the start) and four pins across the pit.
    PinPrefab::build(scene, {-0.9f, 1.75f}, 0.0f, 4.3f, {3.0f, 1.75f});
    PinPrefab::build(scene, {0.9f, 1.75f}, 180.0f, 4.3f, {-3.0f, 1.75f});
    PinPrefab::build(scene, {-1.2f, -4.6f}, 0.0f, 3.4f, {2.0f, -4.6f});
    PinPrefab::build(scene, {1.2f, -4.6f}, 180.0f, 3.4f, {-2.0f, -4.6f});
    PinPrefab::build(scene, {-2.3f, 0.2f}, 90.0f, 1.6f, {-2.3f, 2.0f});
    PinPrefab::build(scene, {2.3f, 0.2f}, 90.0f, 1.6f, {2.3f, 2.0f});
    for (int side = 0; side < 2; ++side) {
        const auto state = side == 0 ? DynamicParticle::STATES::WATER : DynamicParticle::STATES::LAVA;
        const float left = side == 0 ? -4.85f : 0.95f;
        for (int k = 0; k < 208; ++k) {
            const float x = left + 0.245f * static_cast<float>(k % 16) + (k / 16 % 2 ? 0.12f : 0.0f);
            scene.instantiate(DropPrefab::prefab(state), {x, 2.3f + 0.24f * static_cast<float>(k / 16)});
        }
    }
}

// One frame of the game's work, timed; drawn and timed apart when `draw`.
void frame(Engine& engine, OffscreenRenderer& out, Figures& figures, bool draw) {
    const double t0 = threadMs();
    engine.runFrame(Time::fixedDeltaTime);
    figures.workMs.push_back(threadMs() - t0);
    if (!draw) return;
    const double t1 = threadMs();
    out.render(engine.scene());
    figures.drawMs.push_back(threadMs() - t1);
}

// With FERROWIN_QUALITY_PNG_DIR set, the last frame of each part is kept there for review
// ("quality-high-pour.png", ...).
void keepPicture(OffscreenRenderer& out, Engine& engine, GraphicsQuality::Level quality, const char* part) {
    const char* folder = std::getenv("FERROWIN_QUALITY_PNG_DIR");
    if (!folder) return;
    out.render(engine.scene());
    std::string name = GraphicsQuality::detailOf(quality).name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string error;
    if (!ScreenCapture::savePNG(out.captureRGB().get(),
                                std::string(folder) + "/quality-" + name + "-" + part + ".png", &error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

std::pair<Figures, Figures> runAt(GraphicsQuality::Level quality, const LevelFile& level) {
    Engine engine;
    GameTables::install(engine);
    engine.quality().setLevel(static_cast<int>(quality));
    engine.scenes().add("Level1", [&level](Scene& scene) { fill(scene, level); });
    engine.loadSceneNow("Level1");
    OffscreenRenderer out;
    out.setDrawEveryFrame(false);  // drawn by frame(), timed on its own
    UiRenderer::attach(out.sceneRenderer());
    GameTables::dress(out.sceneRenderer());
    engine.setRenderer(&out);
    engine.runFrame(Time::fixedDeltaTime);
    UiLookup::tap(engine.scene(), "LevelNotice/CloseBtn");
    for (int i = 0; i < 60; ++i) engine.runFrame(Time::fixedDeltaTime);  // the notice has gone
    // The chambers' floors are the first two pins.
    const std::vector<DragAndMoveScript*> pins = engine.scene().findObjectsOfType<DragAndMoveScript>();
    for (size_t i = 0; i < 2 && i < pins.size(); ++i) pins[i]->removeFromGame();

    Figures pour, win;
    for (int i = 0; i < kPourFrames; ++i) frame(engine, out, pour, i % kPourDrawEvery == 0);
    if (LiquidRenderer* liquids = LiquidRenderer::of(engine.scene())) pour.drops = liquids->lastDropsDrawn();
    keepPicture(out, engine, quality, "pour");

    engine.scene().findObjectOfType<LevelManagerScript>()->Win();
    for (int i = 0; i < kWinFrames; ++i) frame(engine, out, win, i % kWinDrawEvery == 0);
    if (auto* confetti = engine.scene().findObjectOfType<Window_Confetti>())
        win.confetti = static_cast<int>(confetti->confettiList.size());
    keepPicture(out, engine, quality, "win");
    engine.setRenderer(nullptr);
    return {pour, win};
}

// A figure of each round: the best is the one least disturbed by other work on the machine.
struct Spread {
    double best = 1e300, worst = 0.0;
    void add(double x) {
        best = std::min(best, x);
        worst = std::max(worst, x);
    }
};

void BM_QualityLevels(benchmark::State& state) {
    std::string error;
    const std::optional<LevelFile> level =
        LevelFile::parse(kLevel, "QualityLevelsBench", GameLevelTemplates::get(), error);
    if (!level) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr GraphicsQuality::Level kOrder[] = {GraphicsQuality::Level::High, GraphicsQuality::Level::Medium,
                                                 GraphicsQuality::Level::Low};
    for (auto _ : state) {
        // Each level runs once per round, in turn, the order turning each round, so that a busy
        // spell of the machine falls on every level alike.
        struct Row {
            Spread pourDraw, pourFrame, winDraw, winFrame;
            int drops = 0, confetti = 0;
        } rows[3];
        for (int round = 0; round < kRounds; ++round)
            for (int k = 0; k < 3; ++k) {
                const int at = (k + round) % 3;
                const auto [pour, win] = runAt(kOrder[at], *level);
                Row& row = rows[at];
                row.pourDraw.add(percentile(pour.drawMs, 0.5));
                row.pourFrame.add(mean(pour.workMs) + mean(pour.drawMs));
                row.winDraw.add(percentile(win.drawMs, 0.5));
                row.winFrame.add(mean(win.workMs) + mean(win.drawMs));
                row.drops = pour.drops;
                row.confetti = win.confetti;
            }
        std::printf(
            "quality levels: the heaviest level scene, 1080 x 1920 off-screen, main-thread CPU ms, "
            "best of %d rounds (worst)\n",
            kRounds);
        std::printf("  %-7s %-18s %-18s %-18s %-18s\n", "level", "pour: draw median", "pour: frame mean",
                    "win: draw median", "win: frame mean");
        auto cell = [](const Spread& s) {
            char text[48];
            std::snprintf(text, sizeof text, "%6.1f (%6.1f)", s.best, s.worst);
            return std::string(text);
        };
        for (int at = 0; at < 3; ++at) {
            const Row& row = rows[at];
            const char* name = GraphicsQuality::detailOf(kOrder[at]).name;
            std::printf("  %-7s %-18s %-18s %-18s %-18s  %d drops, %d confetti pieces at the end\n", name,
                        cell(row.pourDraw).c_str(), cell(row.pourFrame).c_str(), cell(row.winDraw).c_str(),
                        cell(row.winFrame).c_str(), row.drops, row.confetti);
            state.counters[std::string(name) + "_pour_ms"] = row.pourFrame.best;
            state.counters[std::string(name) + "_win_ms"] = row.winFrame.best;
        }
    }
}
BENCHMARK(BM_QualityLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
