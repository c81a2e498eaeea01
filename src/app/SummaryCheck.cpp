/*
 * Checks stored solve summaries against their level files in two passes. run() first calls
 * checkLevel() for each level, which compares the stored facts and queues a few plans as replay
 * scripts; then all queued replays run in one batch and their endings are compared with what the
 * summaries say. The members samples_, expected_ and times_ are parallel lists, tied by index to
 * the list of owners in run(). The script folder has to exist before the first checkLevel() and is
 * removed after the replays.
 */
#include "app/SummaryCheck.hpp"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/LevelControls.hpp"
#include "app/LevelSolver.hpp"
#include "app/PuzzleRules.hpp"
#include "app/SolveReport.hpp"
#include "engine/RandomSource.hpp"
#include "level/StarModel.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

namespace fs = std::filesystem;

namespace {
constexpr double kTimeTolerance = 0.02;  // seconds: about a frame

// The game state at which a replay should stop. A plan that neither wins nor loses has none, and
// run() then expects the state "Playing".
const char* untilOf(LevelSolver::Outcome outcome) {
    switch (outcome) {
        case LevelSolver::Outcome::Won:
            return "Win";
        case LevelSolver::Outcome::Lost:
            return "Lost";
        case LevelSolver::Outcome::Neither:
            break;
    }
    return "";
}
}  // namespace

// The process id in the folder name keeps two checkers running at the same time from overwriting
// each other's scripts.
SummaryCheck::SummaryCheck(const HeadlessRuns& runner, fs::path levelsDir, uint64_t seed)
    : runner_(runner),
      levelsDir_(std::move(levelsDir)),
      seed_(seed),
      scripts_(fs::temp_directory_path() / ("ferrowin-samples-" + std::to_string(getpid()))) {}

void SummaryCheck::checkLevel(const std::string& level, std::vector<std::string>& problems, std::FILE* out) {
    const fs::path file = levelsDir_ / (level + ".json");
    const fs::path summaryFile = levelsDir_ / (level + ".solve.json");
    std::ifstream in(summaryFile);
    // Parsing without exceptions lets a missing file and broken JSON end in the same message
    // below.
    const nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || summary.is_discarded() || !summary.is_object()) {
        problems.push_back("no readable solve summary " + summaryFile.filename().string() +
                           " (make solve-levels)");
        return;
    }
    // A summary of different content says nothing about this level, so the later checks are
    // skipped and one problem is reported instead of many that follow from it.
    if (summary.value("hash", "") != SolveReport::hashOf(file)) {
        problems.push_back(summaryFile.filename().string() + " was made from another " +
                           file.filename().string() + " (its hash differs): run make solve-levels");
        return;
    }
    std::string error;
    std::optional<LevelFile> levelFile = LevelFile::load(file, GameLevelTemplates::get(), error);
    std::optional<LevelControls> controls = LevelControls::fromFile(file, error);
    if (!levelFile || !controls) {
        problems.push_back(error);
        return;
    }
    // The rules, each held or waived with the designer's reason.
    auto waiverOf = [&](const std::string& rule) -> const std::string* {
        // The pointer refers into levelFile->designNotes, so it is good only while levelFile
        // lives.
        for (const auto& [name, reason] : levelFile->designNotes)
            if (name == rule) return &reason;
        return nullptr;
    };
    // A misspelt rule name would waive nothing, so it is reported here by name.
    for (const auto& [name, reason] : levelFile->designNotes)
        if (std::find(PuzzleRules::names().begin(), PuzzleRules::names().end(), name) ==
            PuzzleRules::names().end())
            problems.push_back("designNotes: \"" + name + "\" is no puzzle rule");
    for (const nlohmann::json& v : summary.value("rules", nlohmann::json::array())) {
        const std::string rule = v.value("rule", "");
        // A verdict without "ok" counts as broken. A waived rule is printed but adds no problem,
        // so it does not make the check fail.
        if (v.value("ok", false)) continue;
        if (const std::string* reason = waiverOf(rule))
            std::fprintf(out, "%-8s   rule %s waived (%s): %s\n", level.c_str(), rule.c_str(),
                         v.value("message", "").c_str(), reason->c_str());
        else
            problems.push_back("rule " + rule + " broken: " + v.value("message", ""));
    }
    // The star times of the model.
    if (const nlohmann::json& win = summary.value("shortestWin", nlohmann::json()); win.is_object()) {
        // The model works from the action count and the time of the shortest win in the summary.
        const StarModel::Times model = StarModel::of(win.value("actions", 0), win.value("time", 0.0));
        const StarModel::Times given{static_cast<int>(std::lround(levelFile->threeStarsTime)),
                                     static_cast<int>(std::lround(levelFile->twoStarsTime)),
                                     static_cast<int>(std::lround(levelFile->oneStarTime))};
        // Rounding alone would let a three-star time of 12.4 pass for 12, so that time must also
        // equal its rounded value.
        if (!(model == given) || levelFile->threeStarsTime != static_cast<float>(given.three))
            problems.push_back("star times " + std::to_string(given.three) + " / " +
                               std::to_string(given.two) + " / " + std::to_string(given.one) +
                               " differ from the star model's " + std::to_string(model.three) + " / " +
                               std::to_string(model.two) + " / " + std::to_string(model.one));
    } else {
        std::fprintf(out, "%-8s   no plan of the solver wins: its star times are not checked\n",
                     level.c_str());
    }
    // A seeded sample of the plans, replayed.
    std::vector<LevelSolver::Plan> plans;
    // Lines that parsePlan() refuses are left out of the draw. An entry that is not a string
    // throws, and run() reports the summary as damaged.
    for (const nlohmann::json& text : summary.value("planList", nlohmann::json::array()))
        if (std::optional<LevelSolver::Plan> p = LevelSolver::parsePlan(text.get<std::string>()))
            plans.push_back(*p);
    if (plans.empty()) {
        problems.push_back(summaryFile.filename().string() + " lists no plans");
        return;
    }
    // Mixing the level's name into the seed gives each level its own draw, whichever other levels
    // are checked in the same run.
    RandomSource random(seed_ ^ std::hash<std::string>{}(level));
    for (int i = 0; i < kSamplesPerLevel; ++i) {
        // The draws are independent, so a plan can come up twice; a list of one plan is replayed
        // for each sample.
        const LevelSolver::Plan& p =
            plans[static_cast<size_t>(random.range(0, static_cast<int>(plans.size()) - 1))];
        // The number runs on across levels, so a plan drawn twice still gets two script files.
        const fs::path script = scripts_ / (level + ".sample" + std::to_string(samples_.size()) + ".json");
        std::ofstream(script) << LevelSolver::scriptOf(*controls, p.steps) << "\n";
        HeadlessRuns::Run run;
        run.level = level;
        run.script = script;
        run.until = untilOf(p.outcome);
        // A win or loss gets 60 frames beyond its planned end, so one that comes late is still
        // seen and then judged by its time: an end frame of 300 gives 360. An undecided plan stops
        // at its own end frame.
        run.frames = p.outcome == LevelSolver::Outcome::Neither ? p.endFrame : p.endFrame + 60;
        samples_.push_back(std::move(run));
        // The three lists must grow together, since run() reads them by one index. Only the
        // outcome's name goes here; its time goes into times_.
        expected_.push_back(LevelSolver::outcomeName(p.outcome));
        times_.push_back(p.time);
    }
}

int SummaryCheck::run(const std::vector<std::string>& levels, std::FILE* out) {
    // Must come before the loop: checkLevel() opens its script files in this folder without
    // testing whether that worked.
    fs::create_directories(scripts_);
    std::fprintf(out, "solve summaries: replaying a sample of %d plans per level, sample seed %llu\n",
                 kSamplesPerLevel, static_cast<unsigned long long>(seed_));
    int failures = 0;
    std::vector<std::string> owner;
    for (const std::string& level : levels) {
        std::vector<std::string> problems;
        const size_t before = samples_.size();
        try {
            checkLevel(level, problems, out);
        } catch (const nlohmann::json::exception& e) {
            // A field of the wrong kind: the summary is damaged, not the checker.
            problems.push_back(level + ".solve.json is damaged (" + e.what() + "): run make solve-levels");
        }
        // Done after the catch, so that samples queued before an exception get their owner too and
        // the indices stay in step.
        owner.insert(owner.end(), samples_.size() - before, level);
        for (const std::string& p : problems)
            std::fprintf(out, "%-8s FAILED: %s\n", level.c_str(), p.c_str());
        failures += static_cast<int>(problems.size());
    }
    // The runs are updated in place; the loop below reads exit code, state and timer from the same
    // entries.
    runner_.runAll(samples_);
    for (size_t i = 0; i < samples_.size(); ++i) {
        const HeadlessRuns::Run& r = samples_[i];
        const std::string want = r.until.empty() ? "Playing" : r.until;
        // An undecided plan has no ending to time. Otherwise, with 4.88 s expected, a replay at
        // 4.89 s passes and one at 4.91 s fails.
        const bool timeOk = expected_[i] == "neither" || std::fabs(r.timer - times_[i]) <= kTimeTolerance;
        if (r.exitCode == 0 && r.state == want && timeOk) continue;
        std::fprintf(out,
                     "%-8s FAILED: sample plan %s ended \"%s\" at %.2f s, the summary says %s at %.2f s\n",
                     owner[i].c_str(), r.script.filename().c_str(), r.state.c_str(), r.timer,
                     expected_[i].c_str(), times_[i]);
        ++failures;
    }
    std::error_code ec;
    // With the error code, a folder that cannot be removed neither throws nor counts as a failure.
    fs::remove_all(scripts_, ec);
    std::fprintf(out, "solve summaries: %zu levels, %zu sample replays, %d failure%s\n", levels.size(),
                 samples_.size(), failures, failures == 1 ? "" : "s");
    return failures;
}
