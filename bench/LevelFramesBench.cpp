// The frames of the shipped levels: each level is played by its solution script in a headless run
// of the game, which logs every frame's main-thread CPU time. Each level runs twice: once for the
// frame's work alone (physics, scripts, UI; what a window adds on top is its drawing, done by the
// graphics card), and once with every frame also drawn off-screen on the full 1080 x 1920 canvas
// in software (the worst a machine without a graphics card meets). Prints the mean and p99 frame
// of every level and names the heaviest level's p99. The work runs go one after another, so they
// do not share the CPU; the drawn runs, some 80 times dearer, go side by side on half the cores
// (each frame's time is its own thread's CPU time, so they hardly disturb each other).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FrameStats.hpp"
#include "LevelRun.hpp"
#include "app/FrameTimeLog.hpp"
#include "app/LevelChecker.hpp"

namespace {

using namespace bench;
namespace fs = std::filesystem;

pid_t startRun(const LevelChecker::Replay& replay, const fs::path& folder, bool draw) {
    return startLevelRun(replay, folder, true, {{FrameTimeLog::kDrawVariable, draw ? "1" : "0"}});
}

std::vector<double> finishRun(pid_t pid, const fs::path& folder) {
    std::vector<double> ms;
    for (const LoggedFrame& frame : finishLevelRun(pid, folder)) ms.push_back(frame.ms);
    return ms;
}

struct Figures {
    size_t frames = 0;
    double mean = 0.0, p99 = 0.0;
};

void BM_ShippedLevelFrames(benchmark::State& state) {
    const LevelChecker::Plan plan = LevelChecker::plan(FERROWIN_LEVELS_DIR);
    const fs::path work = fs::temp_directory_path() / ("ferrowin-level-frames-" + std::to_string(getpid()));
    std::string heaviest;
    Figures heaviestWork, heaviestDrawn;
    for (auto _ : state) {
        std::printf("shipped levels: the solution played headless, main-thread CPU ms a frame\n");
        std::printf("  %-8s %6s  %-22s  %-22s\n", "level", "frames", "work: mean / p99",
                    "with drawing: mean / p99");
        std::vector<const LevelChecker::Replay*> solutions;
        for (const LevelChecker::Replay& replay : plan.replays)
            if (replay.mustWin) solutions.push_back(&replay);
        std::vector<std::array<Figures, 2>> figures(solutions.size());
        for (int draw = 0; draw < 2; ++draw) {
            const size_t side = draw == 1 ? std::max(1u, std::thread::hardware_concurrency() / 2) : 1;
            for (size_t first = 0; first < solutions.size(); first += side) {
                const size_t end = std::min(solutions.size(), first + side);
                std::vector<pid_t> runs;
                for (size_t i = first; i < end; ++i)
                    runs.push_back(startRun(*solutions[i], work / solutions[i]->level, draw == 1));
                for (size_t i = first; i < end; ++i) {
                    const std::vector<double> ms = finishRun(runs[i - first], work / solutions[i]->level);
                    if (ms.empty()) {
                        state.SkipWithError(
                            ("the solution run of " + solutions[i]->level + " failed").c_str());
                        for (size_t j = i + 1; j < end; ++j)
                            finishRun(runs[j - first], work / solutions[j]->level);
                        return;
                    }
                    figures[i][draw] = {ms.size(), mean(ms), p99(ms)};
                }
            }
        }
        for (size_t i = 0; i < solutions.size(); ++i) {
            const Figures& done = figures[i][0];
            const Figures& drawn = figures[i][1];
            std::printf("  %-8s %6zu  %8.2f / %8.2f     %8.2f / %8.2f\n", solutions[i]->level.c_str(),
                        done.frames, done.mean, done.p99, drawn.mean, drawn.p99);
            if (done.p99 > heaviestWork.p99) {
                heaviest = solutions[i]->level;
                heaviestWork = done;
                heaviestDrawn = drawn;
            }
        }
        if (!heaviest.empty())
            std::printf(
                "heaviest shipped level: %s, p99 frame %.2f ms of work (goal < 16.7 ms), %.2f ms drawn "
                "off-screen "
                "in software\n",
                heaviest.c_str(), heaviestWork.p99, heaviestDrawn.p99);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    state.counters["heaviest_level_p99_ms"] = heaviestWork.p99;
    state.counters["heaviest_level_drawn_p99_ms"] = heaviestDrawn.p99;
}
BENCHMARK(BM_ShippedLevelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
