// The worst level the format allows: as many moving bodies as a level may hold, all placed on one
// point, so that the first physics step meets every pair of them. Built in this process the way
// the game builds a level scene and played for 60 frames with nobody touching it. Prints each
// pile's worst and mean frame (main-thread CPU ms) and the peak memory of the run (the process's
// high-water mark, reset before each pile). Goals: every frame under 100 ms, under 1 GB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FrameStats.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "level/LevelTemplates.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "shell/GameTables.hpp"

namespace {

using namespace bench;

struct Pile {
    const char* name;
    const char* object;  // one entry of the level's objects
    int count;
};

std::string levelOf(const Pile& pile) {
    std::string objects;
    for (int i = 0; i < pile.count; ++i) objects += std::string(i ? ", " : "") + pile.object;
    return R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": [)" +
           objects + "]}";
}

// The process's peak resident memory so far, in MB; resetPeak() starts it afresh (Linux).
double peakMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_WorstAllowedLevel(benchmark::State& state) {
    const int bodies = static_cast<int>(LevelTemplates::kMaxMovingBodies);
    const Pile piles[] = {
        {"pins", R"({"prefab": "Pin", "position": [0, 0], "maxSpot": [3, 0]})", bodies / 2},
        {"boulders", R"({"prefab": "Boulder", "position": [0, 0]})", bodies},
        {"drops", R"({"prefab": "Drop", "position": [0, 0]})", bodies},
    };
    double worstFrame = 0.0, worstPeak = 0.0;
    for (auto _ : state) {
        std::printf("the worst allowed level: bodies piled on one point, 60 frames, main-thread CPU ms\n");
        std::printf("  %-10s %6s %12s %10s %10s\n", "pile", "bodies", "worst frame", "mean", "peak MB");
        for (const Pile& pile : piles) {
            std::string error;
            const auto level =
                LevelFile::parse(levelOf(pile), "Level1.json", GameLevelTemplates::get(), error);
            if (!level) {
                state.SkipWithError(
                    ("the pile of " + std::string(pile.name) + " is refused: " + error).c_str());
                return;
            }
            resetPeak();
            std::vector<double> ms;
            {
                Engine engine;
                GameTables::install(engine);
                engine.scenes().add("Level1",
                                    [&level](Scene& scene) { LevelSceneBuilder::build(scene, *level); });
                engine.loadSceneNow("Level1");
                for (int frame = 0; frame < 60; ++frame) {
                    const double started = threadMs();
                    engine.runFrame(1.0f / 60.0f);
                    ms.push_back(threadMs() - started);
                }
            }
            const double worst = percentile(ms, 1.0);
            const double peak = peakMb();
            std::printf("  %-10s %6d %12.1f %10.2f %10.0f\n", pile.name, pile.count, worst, mean(ms), peak);
            worstFrame = std::max(worstFrame, worst);
            worstPeak = std::max(worstPeak, peak);
        }
        std::printf(
            "worst allowed level: worst frame %.1f ms (goal < 100 ms), peak %.0f MB (goal < 1024 MB)\n",
            worstFrame, worstPeak);
    }
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["peak_mb"] = worstPeak;
}
BENCHMARK(BM_WorstAllowedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
