// The shipped levels in a window: each level is played by its solution script in the game's
// window, at High and at Medium quality, one run after another (the graphics driver's threads
// must not share the CPU with another run). Every frame's wall-clock time, from the start of its
// work to its presentation, and its draw calls are logged by the game (FrameTimeLog). Run through
// `make bench-window`, which starts a virtual X server with Mesa's software OpenGL (llvmpipe):
// the machine without a graphics card. Prints per level and quality the p50 and p99 frame, the
// share of frames over 16.7 ms, the most draw calls of a frame, and the first second's longest
// frame; the counters hold the worst of them over all levels.
// FERROWIN_BENCH_LEVELS=Level3,Level9 measures those levels only; FERROWIN_BENCH_GAME=FILE
// measures another build of the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameStats.hpp"
#include "LevelRun.hpp"
#include "app/FrameTimeLog.hpp"
#include "app/LevelChecker.hpp"

namespace {

using namespace bench;
namespace fs = std::filesystem;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr size_t kFirstSecond = 60;

struct Figures {
    size_t frames = 0;
    double p50 = 0.0, p99 = 0.0, overBudget = 0.0, firstSecondMax = 0.0;
    unsigned maxCalls = 0;
    double meanCalls = 0.0;
};

Figures figuresOf(const std::vector<LoggedFrame>& frames) {
    Figures f;
    std::vector<double> ms, calls;
    for (const LoggedFrame& frame : frames) {
        ms.push_back(frame.ms);
        calls.push_back(frame.drawCalls);
        f.maxCalls = std::max(f.maxCalls, frame.drawCalls);
        if (frame.ms > kFrameBudgetMs) f.overBudget += 1.0;
        if (ms.size() <= kFirstSecond) f.firstSecondMax = std::max(f.firstSecondMax, frame.ms);
    }
    f.frames = frames.size();
    f.p50 = percentile(ms, 0.5);
    f.p99 = p99(ms);
    f.meanCalls = mean(calls);
    if (!frames.empty()) f.overBudget *= 100.0 / static_cast<double>(frames.size());
    return f;
}

void BM_ShippedLevelsInAWindow(benchmark::State& state) {
    const LevelChecker::Plan plan = LevelChecker::plan(FERROWIN_LEVELS_DIR);
    const fs::path work = fs::temp_directory_path() / ("ferrowin-level-window-" + std::to_string(getpid()));
    const struct {
        const char* name;
        const char* level;
    } qualities[] = {{"High", "2"}, {"Medium", "1"}, {"Low", "0"}};
    double worstP99 = 0.0, worstFirstSecond = 0.0;
    std::vector<std::string> failed;
    unsigned mostCalls = 0;
    for (auto _ : state) {
        std::printf("shipped levels in a window: the solution played, wall-clock ms a frame\n");
        std::printf("  %-8s %-7s %6s %8s %8s %8s %10s %10s %12s\n", "level", "quality", "frames", "p50",
                    "p99", ">16.7ms", "calls max", "calls mean", "1st s max");
        for (const LevelChecker::Replay& replay : plan.replays) {
            if (!replay.mustWin || !levelMeasured(replay.level)) continue;
            for (const auto& quality : qualities) {
                const fs::path folder = work / replay.level;
                const pid_t run =
                    startLevelRun(replay, folder, false, {{FrameTimeLog::kQualityVariable, quality.level}});
                const std::vector<LoggedFrame> frames = finishLevelRun(run, folder);
                if (frames.empty()) {
                    // Told and counted; the other levels are still measured.
                    std::printf("  %-8s %-7s failed (its output above says why)\n", replay.level.c_str(),
                                quality.name);
                    failed.push_back(replay.level + " " + quality.name);
                    continue;
                }
                const Figures f = figuresOf(frames);
                std::printf("  %-8s %-7s %6zu %8.2f %8.2f %7.1f%% %10u %10.1f %12.2f\n", replay.level.c_str(),
                            quality.name, f.frames, f.p50, f.p99, f.overBudget, f.maxCalls, f.meanCalls,
                            f.firstSecondMax);
                std::fflush(stdout);
                worstP99 = std::max(worstP99, f.p99);
                worstFirstSecond = std::max(worstFirstSecond, f.firstSecondMax);
                mostCalls = std::max(mostCalls, f.maxCalls);
            }
        }
        std::printf(
            "worst p99 %.2f ms (goal < 16.7), most draw calls in a frame %u (goal <= 150), longest "
            "frame of a first second %.2f ms (goal <= 33)\n",
            worstP99, mostCalls, worstFirstSecond);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    if (!failed.empty()) {
        const std::string why =
            std::to_string(failed.size()) + " window runs failed, " + failed.front() + " first";
        state.SkipWithError(why.c_str());
    }
    state.counters["worst_p99_ms"] = worstP99;
    state.counters["most_draw_calls"] = mostCalls;
    state.counters["first_second_max_ms"] = worstFirstSecond;
}
BENCHMARK(BM_ShippedLevelsInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
