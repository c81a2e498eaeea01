#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/LevelSolver.hpp"

// `ferrowin --solve [LEVEL...]`: solves the levels one after another, prints one line per level
// and writes what the options ask for (the JSON report, the scripts, the summaries, the chart).
class SolveCommand {
  public:
    SolveCommand(std::filesystem::path program, std::filesystem::path levelsDir, SolveRequest request,
                 int cores);
    // The exit code: 0 when every level was solved and everything written, 1 when a level could
    // not be played or a rule failed in a summary, 2 on a wrong level name or output path.
    int run(std::FILE* out);

    // What a plan list adds up to.
    struct Tally {
        long long plans = 0, won = 0, lost = 0, neither = 0;
        double shareWon = 0.0;
        const LevelSolver::Plan* shortestWin = nullptr;  // fewest actions, then soonest won
    };
    static Tally tally(const std::vector<LevelSolver::Plan>& plans);
    // The level's line of the printout: plans, won, lost, neither and the shortest win.
    static std::string line(const LevelSolver::Result& result);

  private:
    bool writeScripts(const LevelSolver::Result& result, std::string& error) const;

    std::filesystem::path program_;
    std::filesystem::path levelsDir_;
    SolveRequest request_;
    int cores_;
};
