#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelSolveReport.hpp"
#include "platform/ChildRun.hpp"

// The solver run on the level being edited, beside the editor's frames: the level's text is
// written to a temporary folder of its own, the game's own program is started on it
//
//     PROGRAM --solve --levels TMP --progress --solve-report TMP/report.json LEVEL
//
// and poll(), called once a frame, reads its "progress DONE TOTAL" lines and, once it has ended,
// its report. The folder goes with the job; a job dropped while it runs stops the solver.
class LevelSolveJob {
  public:
    enum class State { Running, Done, Failed };

    LevelSolveJob() = default;
    ~LevelSolveJob();
    LevelSolveJob(const LevelSolveJob&) = delete;
    LevelSolveJob& operator=(const LevelSolveJob&) = delete;

    // `program` is the solver's command before its options (the game's own binary).
    bool start(const std::vector<std::string>& program, const std::string& levelText,
               const std::string& levelName, std::string& problem);
    // Reads what the solver said since the last call; nothing once it has ended.
    void poll();

    State state() const { return state_; }
    // Plans played so far and in all (0 of 0 until the first progress line).
    long long done() const { return done_; }
    long long total() const { return total_; }
    const std::optional<LevelSolveReport>& report() const { return report_; }
    const std::string& error() const { return error_; }
    const std::string& levelName() const { return levelName_; }

  private:
    std::unique_ptr<ChildRun> run_;
    std::filesystem::path folder_;
    std::string levelName_;
    State state_ = State::Failed;
    long long done_ = 0, total_ = 0;
    std::string lastLine_;
    std::optional<LevelSolveReport> report_;
    std::string error_;
};
