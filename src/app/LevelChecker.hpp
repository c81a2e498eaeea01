#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRuns.hpp"

// Proves every level of a folder: it loads, its solution wins and each of its losing lines loses.
// For each "LevelN.json" the folder must hold "LevelN.solution.json" and at least one
// "LevelN.lose*.json". These are not installed with the game, so a folder without any of them
// (the installed levels) fails with one message pointing to the source tree's data/levels. Every replay is a
// headless run of this very program in a data folder of its own (a fresh player), so one replay can never
// change another; replays run side by side.
//
//     ferrowin --check-levels [--levels DIR]
//
// prints one line per level (winning time, stars, frames; the losing lines), a warning for each
// pin whose head lies under a static body (a wall, field or drain) when the level starts, and a
// total, then checks the solve summaries beside the levels (SummaryCheck).
class LevelChecker {
  public:
    struct Replay {
        std::string level;             // "Level3"
        std::filesystem::path script;  // the input script replayed
        bool mustWin = true;           // the solution must win, a losing line must lose
        // Filled by the run:
        bool passed = false;
        std::string problem;  // why it failed
        std::string state;    // the level's state at the end ("Win", "Lost", ...)
        double timer = 0.0;   // play time when the goal was met
        int stars = 0;
        long long frames = 0;
        // What a designer should know though the replay passed (a pin head under a static body).
        std::vector<std::string> warnings;
    };

    // `sampleSeed` picks the plans of the solve summaries that are replayed (SummaryCheck).
    LevelChecker(std::filesystem::path program, std::filesystem::path levelsDir, int jobs,
                 uint64_t sampleSeed);

    // Runs every replay and prints the result lines to `out`; true when everything passed.
    bool run(std::FILE* out);

    // What a folder asks for: its levels, their replays in level order, and the problems of the
    // folder itself (a level without a solution or without a losing line).
    struct Plan {
        int levels = 0;
        std::vector<std::string> names;  // "Level1", ... in number order
        std::vector<Replay> replays;
        std::vector<std::string> problems;
        // What the checker tells about a level without failing it (fixed bodies that overlap).
        std::vector<std::pair<std::string, std::string>> notes;
    };
    // What to check in `levelsDir`: every level with its replays, and the problems found on the way.
    static Plan plan(const std::filesystem::path& levelsDir);

    // The longest a replay may run, in frames, before it counts as neither won nor lost.
    static constexpr long long kFrameLimit = 60LL * 150;

  private:
    void runAll(std::vector<Replay>& replays);
    static void judge(Replay& replay, const HeadlessRuns::Run& run);

    std::filesystem::path levelsDir_;
    HeadlessRuns runner_;
    uint64_t sampleSeed_;
};
