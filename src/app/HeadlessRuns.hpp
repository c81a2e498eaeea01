#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Headless runs of this very program, side by side, each in a data folder of its own (a fresh
// player), so that no run can change another: the level checker's replays and the solver's
// robustness tests.
class HeadlessRuns {
  public:
    struct Run {
        std::string level;             // "Level3"
        std::filesystem::path script;  // the input script replayed
        std::string until;             // "Win", "Lost", or empty: to the frame limit
        long long frames = 0;          // the frame limit
        std::optional<long long> seed;
        bool reverseObjects = false;
        // Filled by the run:
        int exitCode = -1;
        std::string errors;  // the first line of its standard error
        std::string state;   // the level's state at the end ("Win", "Lost", "Playing", ...)
        double timer = 0.0;
        int stars = 0;
        long long endFrames = 0;
        bool reported = false;  // it wrote a level report
        // A line for each pin whose head lay under a static body when the level started.
        std::vector<std::string> coveredPinHeads;
    };

    HeadlessRuns(std::filesystem::path program, std::filesystem::path levelsDir, int jobs);
    // Runs them all, at most `jobs` at once, and fills in what each run gave.
    void runAll(std::vector<Run>& runs) const;

  private:
    std::filesystem::path program_;
    std::filesystem::path levelsDir_;
    int jobs_;
};
