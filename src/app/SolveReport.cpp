/*
 * Turns solver results into JSON files and a chart. The report holds every plan of every level in
 * one file, while a summary is written beside each level file with a sample of plans, a hash of
 * the level and the verdicts. Both start from the same counts, taken from SolveCommand's tally, so
 * their figures agree. The robustness check replays scripts and is run for the summaries alone;
 * the other rules are judged from the plans for both.
 */
#include "app/SolveReport.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/SolveChart.hpp"
#include "app/SolveCommand.hpp"
#include "engine/FileText.hpp"
#include "level/StarModel.hpp"
#include "scenes/LevelFile.hpp"

namespace fs = std::filesystem;

namespace {
// The unit sets the decimals kept: 1000 turns 12.34567 into 12.346, and 10000 turns a share of 1/3
// into 0.3333.
double rounded(double v, double unit = 1000.0) {
    return std::round(v * unit) / unit;
}

nlohmann::json shortestWinOf(const LevelSolver::Result& result, bool withScript) {
    const SolveCommand::Tally t = SolveCommand::tally(result.plans);
    // Becomes a JSON null, which SolveChart::fromSummaries reads back as 0 actions.
    if (!t.shortestWin) return nullptr;
    nlohmann::json win = {{"actions", t.shortestWin->steps.size()}, {"time", rounded(t.shortestWin->time)}};
    // The script text is parsed so that it nests as JSON instead of being stored as a quoted
    // string.
    if (withScript)
        win["script"] = nlohmann::json::parse(LevelSolver::scriptOf(result.controls, t.shortestWin->steps));
    return win;
}

nlohmann::json countsOf(const LevelSolver::Result& result, bool withScript) {
    const SolveCommand::Tally t = SolveCommand::tally(result.plans);
    return {{"level", result.level},
            {"plans", t.plans},
            {"won", t.won},
            {"lost", t.lost},
            {"neither", t.neither},
            {"shareWon", rounded(t.shareWon, 10000.0)},
            {"shortestWin", shortestWinOf(result, withScript)}};
}

nlohmann::json rulesJson(const std::vector<PuzzleRules::Verdict>& verdicts) {
    nlohmann::json rules = nlohmann::json::array();
    for (const PuzzleRules::Verdict& v : verdicts)
        rules.push_back({{"rule", v.rule}, {"ok", v.ok}, {"message", v.message}});
    return rules;
}

bool writeJson(const fs::path& file, const nlohmann::json& value, std::string& error) {
    std::ofstream out(file);
    if (out << value.dump(1) << "\n") return true;
    error = "cannot write " + file.string();
    return false;
}

// The plans a summary keeps for the checker to draw its sample from: all of them, or every k-th in
// the solver's order when there are more than it keeps, with the shortest win, the first loss and
// the first dead end always among them.
nlohmann::json keptPlans(const std::vector<LevelSolver::Plan>& plans) {
    // Division rounded up, so the stride alone never picks more than kKeptPlans. If that were 4,
    // 10 plans would give (10 + 3) / 4 = 3 and keep indexes 0, 3, 6 and 9. An empty list gives a
    // stride of 0, but then the loop with the modulo does not run.
    const size_t stride = (plans.size() + SolveReport::kKeptPlans - 1) / SolveReport::kKeptPlans;
    const SolveCommand::Tally t = SolveCommand::tally(plans);
    bool lost = false, neither = false;
    nlohmann::json kept = nlohmann::json::array();
    for (size_t i = 0; i < plans.size(); ++i) {
        const LevelSolver::Plan& p = plans[i];
        const bool firstLoss = !lost && p.outcome == LevelSolver::Outcome::Lost;
        const bool firstDeadEnd = !neither && p.outcome == LevelSolver::Outcome::Neither;
        lost = lost || firstLoss;
        neither = neither || firstDeadEnd;
        // One joint condition, so a plan that qualifies twice is kept once; the three special
        // plans can add at most three to the sample. The address comparison works because the
        // tally was taken from this same vector.
        if (i % stride == 0 || &p == t.shortestWin || firstLoss || firstDeadEnd)
            kept.push_back(LevelSolver::planText(p));
    }
    return kept;
}

// Skips the five letters of "Level", so "Level12" gives 12. The min stops at the end of a shorter
// name, which then gives 0.
int levelNumberOf(const std::string& level) {
    return std::atoi(level.c_str() + std::min<size_t>(level.size(), 5));
}
}  // namespace

SolveReport::SolveReport(fs::path program, fs::path levelsDir, int depth)
    : program_(std::move(program)), levelsDir_(std::move(levelsDir)), depth_(depth) {}

std::string SolveReport::hashOf(const fs::path& file) {
    std::string problem;
    const std::string text = FileText::read(file, LevelFile::kMaxFileBytes, problem).value_or("");
    // The content, not its layout: the parsed file written out again (keys sorted, no spaces), so
    // that reformatting a level keeps its summary; a file that is no JSON is hashed as it is.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    const std::string content = parsed.is_discarded() ? text : parsed.dump();
    // FNV-1a in 64 bits: each byte is xored in before the multiplication. The order, the constants
    // and the unsigned bytes all shape the result, and changing one would make stored hashes
    // differ for unchanged levels.
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : content) h = (h ^ c) * 1099511628211ULL;
    char hex[32];
    // Padded to 16 digits, so leading zeros are kept and every hash has the same length.
    std::snprintf(hex, sizeof hex, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// Builds the name without looking for the file: Level7.json gives Level7.solution.json in the same
// folder.
fs::path SolveReport::solutionOf(const fs::path& levelFile) {
    return levelFile.parent_path() / (levelFile.stem().string() + ".solution.json");
}

std::vector<fs::path> SolveReport::losingLinesOf(const fs::path& levelFile) {
    std::vector<fs::path> lines;
    // The dot in the prefix keeps Level1 from also taking the files of Level10.
    const std::string prefix = levelFile.stem().string() + ".lose";
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(levelFile.parent_path(), ec)) {
        const std::string f = e.path().filename().string();
        if (f.starts_with(prefix) && f.ends_with(".json")) lines.push_back(e.path());
    }
    // Folder order is unspecified, so sorting gives the rules the same list each time. The order
    // is by text: lose10 comes before lose2.
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool SolveReport::writeReport(const std::vector<LevelSolver::Result>& results, const fs::path& file,
                              std::string& error) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelSolver::Result& r : results) {
        nlohmann::json level = countsOf(r, true);
        level["file"] = r.file.string();
        level["depth"] = r.depth;
        // Judged from the plans already in memory, so the report replays nothing and has no
        // "robust" entry.
        level["rules"] = rulesJson(PuzzleRules::judgePlans(r, levelNumberOf(r.level), losingLinesOf(r.file)));
        nlohmann::json plans = nlohmann::json::array();
        for (const LevelSolver::Plan& p : r.plans) {
            nlohmann::json actions = nlohmann::json::array();
            for (const LevelSolver::Step& s : p.steps)
                actions.push_back(r.controls.describe(s.control, s.gesture));
            plans.push_back({{"actions", actions},
                             {"outcome", LevelSolver::outcomeName(p.outcome)},
                             {"time", rounded(p.time)},
                             {"script", nlohmann::json::parse(LevelSolver::scriptOf(r.controls, p.steps))}});
        }
        level["planList"] = std::move(plans);
        levels.push_back(std::move(level));
    }
    return writeJson(file, {{"levels", levels}}, error);
}

std::vector<PuzzleRules::Verdict> SolveReport::verdicts(const LevelSolver::Result& result) const {
    std::vector<PuzzleRules::Verdict> all =
        PuzzleRules::judgePlans(result, levelNumberOf(result.level), losingLinesOf(result.file));
    // hardware_concurrency() may return 0 when the number is unknown, so at least one is passed.
    HeadlessRuns runner(program_, levelsDir_,
                        static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    all.push_back(PuzzleRules::judgeRobustness(runner, result.level, solutionOf(result.file),
                                               losingLinesOf(result.file)));
    return all;
}

bool SolveReport::writeSummaries(const std::vector<LevelSolver::Result>& results, std::FILE* out,
                                 std::string& error) const {
    bool ok = true;
    for (const LevelSolver::Result& r : results) {
        nlohmann::json summary = countsOf(r, false);
        summary["file"] = r.file.filename().string();
        summary["hash"] = hashOf(r.file);
        summary["depth"] = r.depth;
        // A level without a win gets no "stars" entry at all, so a reader must allow for its
        // absence.
        if (const SolveCommand::Tally t = SolveCommand::tally(r.plans); t.shortestWin) {
            // From the time as the summary writes it, which is what the checker reads back: the
            // unrounded time may lie a hair past a whole second that the written one does not.
            const StarModel::Times stars =
                StarModel::of(static_cast<int>(t.shortestWin->steps.size()), rounded(t.shortestWin->time));
            summary["stars"] = {{"three", stars.three}, {"two", stars.two}, {"one", stars.one}};
        }
        const std::vector<PuzzleRules::Verdict> rules = verdicts(r);
        for (const PuzzleRules::Verdict& v : rules)
            std::fprintf(out, "%-8s   %-17s %s: %s\n", r.level.c_str(), v.rule.c_str(),
                         v.ok ? "ok" : "BROKEN", v.message.c_str());
        summary["rules"] = rulesJson(rules);
        summary["planList"] = keptPlans(r.plans);
        // This name ending is the one SolveChart::fromSummaries looks for, so the two have to
        // change together.
        const fs::path file = r.file.parent_path() / (r.level + ".solve.json");
        // A failed write does not stop the loop: the remaining levels still get their summaries,
        // and error keeps the last failure.
        if (!writeJson(file, summary, error)) ok = false;
    }
    return ok;
}

bool SolveReport::writeChart(const std::vector<LevelSolver::Result>& results, const fs::path& file,
                             std::string& error) const {
    // Bars keep the order of the results, and the chart draws them in that order. The share goes
    // in unrounded, while a chart made from summaries gets it with four decimals.
    std::vector<SolveChart::Bar> bars;
    for (const LevelSolver::Result& r : results) {
        const SolveCommand::Tally t = SolveCommand::tally(r.plans);
        bars.push_back({levelNumberOf(r.level), t.shareWon,
                        t.shortestWin ? static_cast<int>(t.shortestWin->steps.size()) : 0});
    }
    return SolveChart::writePng(bars, file, error);
}
