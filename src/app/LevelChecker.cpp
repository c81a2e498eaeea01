/*
 * Checks a folder of levels by replaying input scripts and comparing how each replay ends with how
 * it should end. `run` first lets `plan` list the levels, their scripts and the gaps in the
 * folder, then `runAll` turns each replay into a headless run and `judge` settles it from the
 * run's results. After that it prints the outcome and hands the level names to `SummaryCheck`,
 * which uses the same runner. The result is true only when the folder, the replays and the
 * summaries all show no failure.
 */
#include "app/LevelChecker.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>

#include "app/StaticOverlaps.hpp"
#include "app/SummaryCheck.hpp"

namespace fs = std::filesystem;

namespace {
// The number of "LevelN.json", or -1 for any other name.
int levelNumberOf(const fs::path& file) {
    // The whole name must match, so "Level3.solution.json" gives -1 and is not taken for a level.
    // Six digits at most keep the number within the range of `std::stoi`.
    static const std::regex pattern(R"(Level([0-9]{1,6})\.json)");
    std::smatch m;
    const std::string name = file.filename().string();
    return std::regex_match(name, m, pattern) ? std::stoi(m[1].str()) : -1;
}

LevelChecker::Replay replayOf(const std::string& level, const fs::path& script, bool mustWin) {
    LevelChecker::Replay r;
    r.level = level;
    r.script = script;
    r.mustWin = mustWin;
    return r;
}

}  // namespace

// `levelsDir_` is declared before `runner_` and so is initialised first; it has to copy the path
// before `runner_` moves it away.
LevelChecker::LevelChecker(fs::path program, fs::path levelsDir, int jobs, uint64_t sampleSeed)
    : levelsDir_(levelsDir),
      runner_(std::move(program), std::move(levelsDir), jobs),
      sampleSeed_(sampleSeed) {}

// The map sorts by number, which puts Level10 after Level9 where sorting by name would not.
// Replays follow that order, each level's solution before its losing lines.
LevelChecker::Plan LevelChecker::plan(const fs::path& levelsDir) {
    Plan plan;
    std::vector<std::string>& problems = plan.problems;
    std::vector<Replay>& replays = plan.replays;
    std::map<int, fs::path> levels;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(levelsDir, ec))
        if (int n = levelNumberOf(e.path()); n >= 0) levels[n] = e.path();
    // Reported here because `ec` is used again for the calls below. A folder that cannot be read
    // also has no levels, so it yields two problems.
    if (ec) problems.push_back("cannot read the level folder " + levelsDir.string() + ": " + ec.message());
    plan.levels = static_cast<int>(levels.size());
    for (const auto& [number, file] : levels) {
        const std::string name = "Level" + std::to_string(number);
        plan.names.push_back(name);
        for (const std::string& overlap : StaticOverlaps::of(file)) plan.notes.push_back({name, overlap});
        fs::path solution = levelsDir / (name + ".solution.json");
        if (fs::is_regular_file(solution, ec))
            replays.push_back(replayOf(name, solution, true));
        else
            problems.push_back(name + ": no solution script " + solution.filename().string());
        std::vector<fs::path> loses;
        for (const fs::directory_entry& e : fs::directory_iterator(levelsDir, ec)) {
            const std::string f = e.path().filename().string();
            // The name has to start with the level's name and ".lose". The dot matters:
            // "Level10.lose1.json" is not taken as a losing line of Level1.
            if (f.rfind(name + ".lose", 0) == 0 && f.size() > 5 && f.substr(f.size() - 5) == ".json")
                loses.push_back(e.path());
        }
        // Directory order is unspecified, so sorting keeps the output the same from run to run. It
        // sorts as text: lose10 comes before lose2.
        std::sort(loses.begin(), loses.end());
        if (loses.empty()) problems.push_back(name + ": no losing line " + name + ".lose1.json");
        for (const fs::path& lose : loses) replays.push_back(replayOf(name, lose, false));
    }
    if (levels.empty()) problems.push_back("no level files (LevelN.json) in " + levelsDir.string());
    if (!levels.empty() && replays.empty()) {
        // The installed game's levels come without their answers: one message says where they are.
        problems = {"no level of " + levelsDir.string() +
                    " has its solution script (LevelN.solution.json) or a losing line (LevelN.lose1.json); "
                    "an installed game leaves them out: check the levels of the game's source tree with "
                    "--levels <source tree>/data/levels"};
    }
    return plan;
}

// The checks go from the outside in: exit code, then report, then the state reached. `passed`
// starts false and is set only when the state is the wanted one, so every other way out leaves a
// `problem` text. A solution that ends in "Playing" fails with that state in its text.
void LevelChecker::judge(Replay& r, const HeadlessRuns::Run& run) {
    if (run.exitCode != 0) {
        r.problem = "the run failed (exit " + std::to_string(run.exitCode) + ")" +
                    (run.errors.empty() ? "" : ": " + run.errors);
        return;
    }
    if (!run.reported) {
        r.problem = "the run wrote no level report";
        return;
    }
    r.state = run.state;
    r.timer = run.timer;
    r.stars = run.stars;
    r.frames = run.endFrames;
    r.warnings = run.coveredPinHeads;
    const std::string wanted = r.mustWin ? "Win" : "Lost";
    if (r.state == wanted)
        r.passed = true;
    else
        r.problem = "ended in \"" + r.state + "\" after " + std::to_string(r.frames) + " frames, not \"" +
                    wanted + "\"";
}

void LevelChecker::runAll(std::vector<Replay>& replays) {
    // `runs[i]` belongs to `replays[i]`: the runner fills the list in place and keeps its order,
    // and the last loop depends on that.
    std::vector<HeadlessRuns::Run> runs;
    for (const Replay& r : replays) {
        HeadlessRuns::Run run;
        run.level = r.level;
        run.script = r.script;
        run.until = r.mustWin ? "Win" : "Lost";
        run.frames = kFrameLimit;
        runs.push_back(std::move(run));
    }
    runner_.runAll(runs);
    for (size_t i = 0; i < replays.size(); ++i) judge(replays[i], runs[i]);
}

bool LevelChecker::run(std::FILE* out) {
    Plan work = plan(levelsDir_);
    std::vector<Replay>& replays = work.replays;
    runAll(replays);
    const int levels = work.levels;
    // Each problem of the folder counts as one failure, and each failed replay adds one more
    // below.
    int failed = static_cast<int>(work.problems.size());
    for (size_t i = 0; i < replays.size(); ++i) {
        const Replay& r = replays[i];
        if (r.mustWin) {
            if (r.passed)
                std::fprintf(out, "%-8s won in %6.2f s, %d star%s, %lld frames\n", r.level.c_str(), r.timer,
                             r.stars, r.stars == 1 ? "" : "s", r.frames);
            else
                std::fprintf(out, "%-8s FAILED: solution %s %s\n", r.level.c_str(),
                             r.script.filename().c_str(), r.problem.c_str());
        } else if (r.passed) {
            std::fprintf(out, "%-8s   %s lost after %.2f s\n", r.level.c_str(), r.script.filename().c_str(),
                         r.timer);
        } else {
            std::fprintf(out, "%-8s FAILED: losing line %s %s\n", r.level.c_str(),
                         r.script.filename().c_str(), r.problem.c_str());
        }
        if (!r.passed) ++failed;
        // Covered pin heads are a matter of how the level starts, so they are printed for the
        // solution alone; the losing lines would repeat them.
        if (r.mustWin)
            for (const std::string& w : r.warnings)
                std::fprintf(out, "%-8s WARNING: %s\n", r.level.c_str(), w.c_str());
    }
    // Notes are printed as warnings and leave `failed` unchanged.
    for (const auto& [level, note] : work.notes)
        std::fprintf(out, "%-8s WARNING: %s\n", level.c_str(), note.c_str());
    for (const std::string& p : work.problems) std::fprintf(out, "FAILED: %s\n", p.c_str());
    std::fprintf(out, "%d level%s, %zu replays, %d failure%s\n", levels, levels == 1 ? "" : "s",
                 replays.size(), failed, failed == 1 ? "" : "s");
    // Summary failures are not in the total printed above, but they still make the result false.
    // Without any level there is nothing to compare, and the check is skipped.
    const int summaryFailures =
        work.names.empty() ? 0 : SummaryCheck(runner_, levelsDir_, sampleSeed_).run(work.names, out);
    return failed == 0 && summaryFailures == 0;
}
