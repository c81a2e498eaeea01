#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameTimeLog.hpp"
#include "app/LevelChecker.hpp"

extern char** environ;

// One shipped level played by its solution script in a run of the game that logs its frame
// times (FrameTimeLog), for the level benchmarks.
namespace bench {

struct LoggedFrame {
    double ms = 0.0;
    unsigned drawCalls = 0;  // logged by window runs only
};

// The game measured: this build's, or the one FERROWIN_BENCH_GAME names (to compare two builds).
inline std::string gameBinary() {
    const char* other = std::getenv("FERROWIN_BENCH_GAME");
    return other && *other ? other : FERROWIN_BINARY;
}

// Whether `level` is measured: every level, or those FERROWIN_BENCH_LEVELS lists ("Level3,Level9").
inline bool levelMeasured(const std::string& level) {
    const char* only = std::getenv("FERROWIN_BENCH_LEVELS");
    if (!only || !*only) return true;
    std::istringstream list(only);
    for (std::string name; std::getline(list, name, ',');)
        if (name == level) return true;
    return false;
}

// Starts a run of `replay` in `folder` (emptied first), headless or in a window, with the
// environment variables `env` added; the process id, or -1 when it could not start.
inline pid_t startLevelRun(const LevelChecker::Replay& replay, const std::filesystem::path& folder,
                           bool headless, const std::vector<std::pair<std::string, std::string>>& env) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv(FrameTimeLog::kVariable, (folder / "frames.txt").c_str(), 1);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    const std::string game = gameBinary();
    std::vector<std::string> args = {game,
                                     "--levels",
                                     FERROWIN_LEVELS_DIR,
                                     "--scene",
                                     replay.level,
                                     "--input",
                                     replay.script.string(),
                                     "--until",
                                     "Win",
                                     "--frames",
                                     std::to_string(LevelChecker::kFrameLimit),
                                     "--data-dir",
                                     (folder / "data").string()};
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(FrameTimeLog::kVariable);
    for (const auto& [name, value] : env) unsetenv(name.c_str());
    return rc == 0 ? pid : -1;
}

// Waits for the run and reads its frames; none when it failed.
inline std::vector<LoggedFrame> finishLevelRun(pid_t pid, const std::filesystem::path& folder) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::vector<LoggedFrame> frames;
    std::ifstream in(folder / "frames.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        LoggedFrame frame;
        if (fields >> frame.ms) {
            fields >> frame.drawCalls;
            frames.push_back(frame);
        }
    }
    return frames;
}

}  // namespace bench
