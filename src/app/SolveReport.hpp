#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelSolver.hpp"
#include "app/PuzzleRules.hpp"

// What the solver writes: the JSON report of every plan (--solve-report, also read by the level
// editor), the summaries beside the shipped levels (LevelN.solve.json, which the level checker
// reads) and the chart of the difficulty curve (--chart).
class SolveReport {
  public:
    // A summary keeps about this many of the plans (the report keeps them all).
    static constexpr size_t kKeptPlans = 2000;

    SolveReport(std::filesystem::path program, std::filesystem::path levelsDir, int depth);

    // Writes the JSON report of every plan; false with `error` when it cannot be written.
    bool writeReport(const std::vector<LevelSolver::Result>& results, const std::filesystem::path& file,
                     std::string& error) const;
    // Judges every rule (replaying the solutions and losing lines for "robust"), prints the
    // verdicts and writes LevelN.solve.json beside each level; false when one cannot be written.
    bool writeSummaries(const std::vector<LevelSolver::Result>& results, std::FILE* out,
                        std::string& error) const;
    // Writes the difficulty chart as a PNG; false with `error` when it cannot be written.
    bool writeChart(const std::vector<LevelSolver::Result>& results, const std::filesystem::path& file,
                    std::string& error) const;

    // The hash a summary keeps of its level file's content (its JSON, whatever the layout):
    // FNV-1a, 64 bits, in hex.
    static std::string hashOf(const std::filesystem::path& file);
    // The solution and the losing lines beside a level file.
    static std::filesystem::path solutionOf(const std::filesystem::path& levelFile);
    static std::vector<std::filesystem::path> losingLinesOf(const std::filesystem::path& levelFile);

  private:
    std::vector<PuzzleRules::Verdict> verdicts(const LevelSolver::Result& result) const;

    std::filesystem::path program_;
    std::filesystem::path levelsDir_;
    int depth_;
};
