/*
 * Checks a solve request, runs the solver over its levels and passes the results on to be printed
 * and written. Bad names and paths are refused before the first solve; then each level is solved,
 * printed, given its scripts and kept. The summaries, the report and the chart are made after the
 * last level from the kept results, so a level that could not be solved is absent from them. The
 * counting of plans and the choice of the shortest win sit in one function, which the report code
 * uses too.
 */
#include "app/SolveCommand.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/RunChecks.hpp"
#include "app/SolveReport.hpp"
#include "scenes/LevelSelectionScene.hpp"

namespace fs = std::filesystem;

SolveCommand::SolveCommand(fs::path program, fs::path levelsDir, SolveRequest request, int cores)
    : program_(std::move(program)),
      levelsDir_(std::move(levelsDir)),
      request_(std::move(request)),
      cores_(cores) {}

// The result points into `plans`, so its shortestWin holds only while that vector lives unchanged.
SolveCommand::Tally SolveCommand::tally(const std::vector<LevelSolver::Plan>& plans) {
    Tally t;
    for (const LevelSolver::Plan& p : plans) {
        ++t.plans;
        if (p.outcome == LevelSolver::Outcome::Won) {
            ++t.won;
            // Fewer actions count before time, and a full tie keeps the earlier plan. Of wins with
            // 2 actions at 9 s, 1 at 12 s and 1 at 10 s, the third is taken.
            if (!t.shortestWin || p.steps.size() < t.shortestWin->steps.size() ||
                (p.steps.size() == t.shortestWin->steps.size() && p.time < t.shortestWin->time))
                t.shortestWin = &p;
        } else if (p.outcome == LevelSolver::Outcome::Lost) {
            ++t.lost;
        } else {
            ++t.neither;
        }
    }
    t.shareWon = t.plans ? static_cast<double>(t.won) / static_cast<double>(t.plans) : 0.0;
    return t;
}

std::string SolveCommand::line(const LevelSolver::Result& result) {
    const Tally t = tally(result.plans);
    char text[256];
    int n = std::snprintf(text, sizeof text,
                          "%-8s %6lld plans, %6lld won, %6lld lost, %6lld neither, %5.1f %% won",
                          result.level.c_str(), t.plans, t.won, t.lost, t.neither, 100.0 * t.shareWon);
    if (t.shortestWin)
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n),
                      "; shortest win %zu action%s, won in %.2f s", t.shortestWin->steps.size(),
                      t.shortestWin->steps.size() == 1 ? "" : "s", t.shortestWin->time);
    else
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "; no win");
    return text;
}

// Needs request_.scripts to be set, as it is dereferenced here; run() tests that before the call.
bool SolveCommand::writeScripts(const LevelSolver::Result& result, std::string& error) const {
    const Tally t = tally(result.plans);
    auto write = [&](const LevelSolver::Plan* plan, const std::string& what) {
        // Having no plan of a kind is no failure: nothing is written, and a file left by an
        // earlier run stays.
        if (!plan) return true;
        const fs::path file = fs::path(*request_.scripts) / (result.level + "." + what + ".json");
        std::ofstream out(file);
        if (out << LevelSolver::scriptOf(result.controls, plan->steps) << "\n") return true;
        error = "cannot write " + file.string();
        return false;
    };
    const LevelSolver::Plan* loss = nullptr;
    const LevelSolver::Plan* deadEnd = nullptr;
    // Takes the first loss and the first dead end in the solver's order, not the quickest ones.
    for (const LevelSolver::Plan& p : result.plans) {
        if (!loss && p.outcome == LevelSolver::Outcome::Lost) loss = &p;
        if (!deadEnd && p.outcome == LevelSolver::Outcome::Neither) deadEnd = &p;
    }
    return write(t.shortestWin, "fastest-win") && write(loss, "loss") && write(deadEnd, "dead-end");
}

int SolveCommand::run(std::FILE* out) {
    std::string error;
    std::vector<std::string> levels = request_.levels;
    if (!RunChecks::levelsFolder(levelsDir_, error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        return 2;
    }
    if (levels.empty())
        for (int n : LevelSelectionScene::levelNumbers(levelsDir_))
            levels.push_back("Level" + std::to_string(n));
    // All names are checked before any solving, so a wrong last name costs no solving time.
    for (const std::string& level : levels)
        if (!fs::is_regular_file(levelsDir_ / (level + ".json"))) {
            std::fprintf(stderr, "ferrowin: --solve: no level file %s\n",
                         (levelsDir_ / (level + ".json")).c_str());
            return 2;
        }
    // The message is chosen by whether error is empty: a refused output file has filled it, a bad
    // scripts folder has not.
    if ((request_.report && !RunChecks::outputFile("--solve-report", *request_.report, error)) ||
        (request_.chart && !RunChecks::outputFile("--chart", *request_.chart, error)) ||
        (request_.scripts && !fs::is_directory(*request_.scripts))) {
        std::fprintf(
            stderr, "ferrowin: %s\n",
            error.empty() ? ("--solve-scripts: no folder " + *request_.scripts).c_str() : error.c_str());
        return 2;
    }
    LevelSolver::Options options{levelsDir_, request_.jobs.value_or(cores_), request_.depth,
                                 request_.progress};
    std::vector<LevelSolver::Result> results;
    int code = 0;
    for (const std::string& level : levels) {
        // A level that fails sets the exit code to 1 and the others still run. error is cleared
        // once printed, or the end of run() would print it again.
        std::optional<LevelSolver::Result> result = LevelSolver::solve(level, options, error);
        if (!result) {
            std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
            error.clear();
            code = 1;
            continue;
        }
        std::fprintf(out, "%s\n", line(*result).c_str());
        std::fflush(out);
        if (request_.scripts && !writeScripts(*result, error)) {
            std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
            error.clear();
            code = 1;
        }
        // Has to come last, since line() and writeScripts() read the result that is moved away
        // here.
        results.push_back(std::move(*result));
    }
    SolveReport report(program_, levelsDir_, request_.depth.value_or(LevelSolver::kDefaultDepth));
    // Each output is tried even when one before it failed.
    if (request_.summaries && !report.writeSummaries(results, out, error)) code = 1;
    if (request_.report && !report.writeReport(results, *request_.report, error)) code = 1;
    if (request_.chart && !report.writeChart(results, *request_.chart, error)) code = 1;
    if (!error.empty()) std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
    return code;
}
