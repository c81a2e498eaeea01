#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelControls.hpp"
#include "scenes/LevelFile.hpp"

// Plays every plan of a level headless and tells how each ends. A plan is an order of some or
// all of the level's controls (each used once, with one of its gestures), with a wait of 0.25, 1
// or 4 s before each action, at most `depth` actions. It ends won or lost as soon as the level
// is, and neither when the level still plays 60 s after its last action. Once the goal is met
// (the win countdown runs) no further action is tried.
//
// Plans share their beginnings: one process plays a prefix once and forks at each decision
// point, so every child starts from an exact copy of the whole game. At most `jobs` processes
// play at once; a process that finds no free place hands its own to the child and waits for it.
// Every plan's run is the same whatever the number of jobs, so the answer is too.
class LevelSolver {
  public:
    static constexpr int kWaitFrames[3] = {15, 60, 240};  // 0.25, 1 and 4 s
    static constexpr int kQuietFrames = 60 * 60;          // "neither" after 60 s without an action
    static constexpr int kStartFrame = 2;                 // the level notice is closed then
    // A plan whose world has been at rest this long after its last action ends a dead end.
    static constexpr int kRestFrames = 120;
    // The most actions a plan has on a level that names no "solverDepth" of its own.
    static constexpr int kDefaultDepth = LevelFile::kDefaultSolverDepth;

    struct Step {
        int control = 0;
        int gesture = 0;
        long long frame = 0;  // the frame the finger goes down
    };
    enum class Outcome { Won, Lost, Neither };
    struct Plan {
        std::vector<Step> steps;
        Outcome outcome = Outcome::Neither;
        double time = 0.0;  // the level's timer at the end (the goal met, the loss, or the last frame)
        long long endFrame = 0;
        bool hurt = false;  // won with the heroine or a duck dead or dying
    };
    struct Result {
        std::string level;
        std::filesystem::path file;
        LevelControls controls;
        std::vector<Plan> plans;   // in a fixed order: fewest actions first, then by steps
        long long upperBound = 0;  // plans there would be if none ended early
        int depth = 4;
    };

    struct Options {
        std::filesystem::path levelsDir;
        int jobs = 1;
        // The most actions a plan has; unset, the level's own "solverDepth", else kDefaultDepth.
        std::optional<int> depth;
        bool progress = false;  // "progress DONE TOTAL" lines on stderr
    };

    // Solves one level ("Level3"); nullopt with `error` when it cannot be played.
    static std::optional<Result> solve(const std::string& level, const Options& options, std::string& error);

    // "won", "lost" or "neither"; parsePlan() reads planText() back (nothing for another line).
    static const char* outcomeName(Outcome outcome);
    // A plan as one short line, as the solver's processes hand them over and the summaries keep
    // them: "W 4.88 1234 0 0:0@17 2:0@80" (outcome, time, end frame, hurt, control:gesture@frame).
    static std::string planText(const Plan& plan);
    static std::optional<Plan> parsePlan(const std::string& text);
    // The replayable input script of a plan (docs/input-script.md), as JSON text.
    static std::string scriptOf(const LevelControls& controls, const std::vector<Step>& steps);
    // The number of plans of `depth` actions at most, none cut short.
    static long long countPlans(const LevelControls& controls, int depth);
};
