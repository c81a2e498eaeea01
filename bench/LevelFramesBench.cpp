// The frames of the shipped levels: each level is played by its solution script in a headless run
// of the game, which logs every frame's main-thread CPU time. Each level runs twice: once for the
// frame's work alone (physics, scripts, UI; what a window adds on top is its drawing, done by the
// graphics card), and once with every frame also drawn off-screen on the full 1080 x 1920 canvas
// in software (the worst a machine without a graphics card meets). Prints the mean and p99 frame
// of every level and names the heaviest level's p99. The runs go one after another, so they do not
// share the CPU.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameStats.hpp"
#include "app/FrameTimeLog.hpp"
#include "app/LevelChecker.hpp"

extern char** environ;

namespace {

using namespace bench;
namespace fs = std::filesystem;

// Plays `replay` once in `folder`; the frame times, or none when the run failed.
std::vector<double> framesOf(const LevelChecker::Replay& replay, const fs::path& folder, bool draw) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path times = folder / "frames.txt";
    setenv(FrameTimeLog::kVariable, times.c_str(), 1);
    setenv(FrameTimeLog::kDrawVariable, draw ? "1" : "0", 1);
    std::vector<std::string> args = {FERROWIN_BINARY, "--headless",
                                     "--levels",      FERROWIN_LEVELS_DIR,
                                     "--scene",       replay.level,
                                     "--input",       replay.script.string(),
                                     "--until",       "Win",
                                     "--frames",      std::to_string(LevelChecker::kFrameLimit),
                                     "--data-dir",    (folder / "data").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, FERROWIN_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(FrameTimeLog::kVariable);
    unsetenv(FrameTimeLog::kDrawVariable);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::vector<double> ms;
    std::ifstream in(times);
    for (double x; in >> x;) ms.push_back(x);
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
        for (const LevelChecker::Replay& replay : plan.replays) {
            if (!replay.mustWin) continue;
            Figures figures[2];
            for (int draw = 0; draw < 2; ++draw) {
                const std::vector<double> ms = framesOf(replay, work / replay.level, draw == 1);
                if (ms.empty()) {
                    state.SkipWithError(("the solution run of " + replay.level + " failed").c_str());
                    return;
                }
                figures[draw] = {ms.size(), mean(ms), p99(ms)};
            }
            std::printf("  %-8s %6zu  %8.2f / %8.2f     %8.2f / %8.2f\n", replay.level.c_str(),
                        figures[0].frames, figures[0].mean, figures[0].p99, figures[1].mean, figures[1].p99);
            if (figures[0].p99 > heaviestWork.p99) {
                heaviest = replay.level;
                heaviestWork = figures[0];
                heaviestDrawn = figures[1];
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
