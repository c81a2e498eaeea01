#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRuns.hpp"
#include "app/LevelSolver.hpp"

// The rules a level is held to, judged from the solver's plans (docs/levels.md):
//   nothing-wins       doing nothing never wins;
//   single-action-win  from Level 6 on, no single action wins alone;
//   share-won          from Level 6 on, at most 25 % of the plans win;
//   quick-pull-all     from Level 6 on, using every control 0.25 s apart wins in at most one order;
//   lesson             the level's losing lines lose under the solver too, whatever the waits;
//   won-while-hurt     no plan ends won with the heroine or a duck dead or dying;
//   robust             the solution and the losing lines give the same outcome on seeds 1..8,
//                      with their actions 10 frames early or late, and with the objects in
//                      reversed file order.
class PuzzleRules {
  public:
    static constexpr int kFirstPuzzleLevel = 6;
    static constexpr double kMostShareWon = 0.25;
    static constexpr int kShiftFrames = 10;
    static constexpr int kSeeds = 8;

    struct Verdict {
        std::string rule;
        bool ok = true;
        std::string message;
    };
    static const std::vector<std::string>& names();

    // Every rule but "robust", from the plans of `result` and the level's losing lines.
    static std::vector<Verdict> judgePlans(const LevelSolver::Result& result, int levelNumber,
                                           const std::vector<std::filesystem::path>& losingLines);
    // "robust": replays the solution and the losing lines under every variation.
    static Verdict judgeRobustness(const HeadlessRuns& runner, const std::string& level,
                                   const std::filesystem::path& solution,
                                   const std::vector<std::filesystem::path>& losingLines);
};
