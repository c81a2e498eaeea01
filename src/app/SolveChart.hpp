#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The difficulty curve at a glance: for each level, a bar of the share of its plans that win
// (left scale) and a badge with the number of actions of its shortest win (right scale), drawn
// off-screen with the game's own painter and written as a PNG.
class SolveChart {
  public:
    static constexpr int kWidth = 1400;
    static constexpr int kHeight = 760;

    struct Bar {
        int level = 0;
        double shareWon = 0.0;
        int shortestWinActions = 0;  // 0: no win
    };
    static bool writePng(const std::vector<Bar>& bars, const std::filesystem::path& file, std::string& error);
    // The bars of every level of a folder that has a solve summary (LevelN.solve.json), by level
    // number; nullopt with `error` naming the summary that cannot be read.
    static std::optional<std::vector<Bar>> fromSummaries(const std::filesystem::path& levelsDir,
                                                         std::string& error);
};
