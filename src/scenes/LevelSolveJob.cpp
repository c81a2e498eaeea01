/*
 * Hands one level to a child process and turns its output into a state. start() writes the input
 * and launches the child, poll() drains what it printed, and the exit code together with the
 * report file decides between Done and Failed. Before a successful start(), poll() returns at
 * once.
 */
#include "scenes/LevelSolveJob.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

LevelSolveJob::~LevelSolveJob() {
    // The child goes before its folder, so the files are not removed under a running solver.
    run_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool LevelSolveJob::start(const std::vector<std::string>& program, const std::string& levelText,
                          const std::string& levelName, std::string& problem) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ferrowin-solve-XXXXXX").string();
    // mkdtemp() writes the real name over the X's, so pattern holds the folder's path afterwards.
    if (!mkdtemp(pattern.data())) {
        problem = "cannot make a folder for the solver in " + std::filesystem::temp_directory_path().string();
        return false;
    }
    folder_ = pattern;
    levelName_ = levelName;
    std::ofstream(folder_ / (levelName + ".json")) << levelText;
    std::vector<std::string> argv = program;
    argv.insert(argv.end(), {"--solve", "--levels", folder_.string(), "--progress", "--solve-report",
                             (folder_ / "report.json").string(), levelName});
    run_ = std::make_unique<ChildRun>();
    if (!run_->start(argv, problem)) {
        state_ = State::Failed;
        error_ = problem;
        return false;
    }
    state_ = State::Running;
    return true;
}

void LevelSolveJob::poll() {
    if (state_ != State::Running) return;
    for (const std::string& line : run_->readLines()) {
        std::istringstream in(line);
        std::string word;
        long long done = 0, total = 0;
        // "progress 3 40" is taken as 3 of 40; "progress 5 3" fails the last test and is kept as
        // plain text.
        if (in >> word >> done >> total && word == "progress" && done >= 0 && total >= done) {
            done_ = done;
            total_ = total;
        } else if (!line.empty()) {
            lastLine_ = line;
        }
    }
    if (!run_->finished()) return;
    // Reads what arrived between the first read and the child's end, often its reason for failing.
    for (const std::string& line : run_->readLines())
        if (!line.empty() && line.rfind("progress ", 0) != 0) lastLine_ = line;
    if (run_->exitCode() != 0) {
        state_ = State::Failed;
        error_ = "the solver stopped with exit code " + std::to_string(run_->exitCode()) +
                 (lastLine_.empty() ? "" : ": " + lastLine_);
        return;
    }
    report_ = LevelSolveReport::load(folder_ / "report.json", error_);
    state_ = report_ ? State::Done : State::Failed;
}
