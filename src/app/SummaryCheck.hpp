#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRuns.hpp"

// The level checker's reading of the solve summaries (LevelN.solve.json, written by `make
// solve-levels`): each must be made from the level file as it is (its hash), its puzzle rules
// must hold or be waived with a written reason in the level's "designNotes" (printed), the
// level's star times must be the star model's, and a seeded sample of its plans, replayed, must
// end as the summary says.
class SummaryCheck {
  public:
    static constexpr int kSamplesPerLevel = 3;

    SummaryCheck(const HeadlessRuns& runner, std::filesystem::path levelsDir, uint64_t seed);
    // Checks every level of `levels` ("Level3", ...) and prints a line per finding; the number
    // of failures.
    int run(const std::vector<std::string>& levels, std::FILE* out);

  private:
    // What is wrong with one level's summary, without replays; the sample replays it asks for
    // are added to `samples`.
    void checkLevel(const std::string& level, std::vector<std::string>& problems, std::FILE* out);

    const HeadlessRuns& runner_;
    std::filesystem::path levelsDir_;
    uint64_t seed_;
    std::filesystem::path scripts_;
    std::vector<HeadlessRuns::Run> samples_;
    std::vector<std::string> expected_;  // per sample: "won in 4.88 s", the outcome and time to meet
    std::vector<double> times_;
};
