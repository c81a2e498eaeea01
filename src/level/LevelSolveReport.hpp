#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What the solver (`ferrowin --solve ... --solve-report FILE LEVEL`) found for one level, read
// from its report with the checked reader: the counts of its plans by outcome, the shortest win,
// the verdicts of the puzzle rules and each plan with the input script that plays it. A report
// that is not of that shape is refused with a message naming the file and the place.
struct LevelSolveReport {
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr size_t kMaxPlans = 1'000'000;

    struct Rule {
        std::string rule;
        bool ok = false;
        std::string message;
    };
    struct Plan {
        std::vector<std::string> actions;  // readable ("pull Pin 2 after 1 s")
        std::string outcome;               // won, lost or neither
        double time = 0.0;
        nlohmann::json script;  // a replayable input script
    };
    struct Win {
        int actions = 0;
        double time = 0.0;
        nlohmann::json script;
    };

    std::string level;
    long long plans = 0, won = 0, lost = 0, neither = 0;
    double shareWon = 0.0;
    std::optional<Win> shortestWin;
    std::vector<Rule> rules;
    std::vector<Plan> planList;

    // The first level of a report file; nullopt with `error` when it cannot be read.
    static std::optional<LevelSolveReport> load(const std::filesystem::path& file, std::string& error);
    static std::optional<LevelSolveReport> parse(const std::string& text, const std::string& origin,
                                                 std::string& error);
};
