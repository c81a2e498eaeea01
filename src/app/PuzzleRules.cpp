/*
 * Judges a solved level by a fixed set of rules, with one verdict for each. judgePlans() works on
 * the plans the solver found: it counts the wins in one pass and hands the whole result to
 * quickPullAll() and lesson(), which look at the steps. judgeRobustness() works on recorded lines
 * instead: it writes copies with shifted frames, has the runner play them along with seeded and
 * reversed runs, and checks that each ends as its line should. Where several problems turn up in
 * lesson() or judgeRobustness(), one text lists them all.
 */
#include "app/PuzzleRules.hpp"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelChecker.hpp"
#include "engine/InputScript.hpp"

namespace fs = std::filesystem;
using Outcome = LevelSolver::Outcome;

namespace {
// The reference canvas is 1080 x 1920 points over 20 world units, centred on the world's origin.
Vec2 worldOfScreen(Vec2 screen) {
    // 96 points make one unit, and y is turned over because screen y grows downwards: (636, 864)
    // becomes (1, 1).
    return {(screen.x - 540.0f) / 96.0f, (960.0f - screen.y) / 96.0f};
}

// The controls and gestures a recorded line plays, in order; false when one is none of them.
bool usesOf(const LevelControls& controls, const fs::path& line, std::vector<LevelControls::Use>& uses,
            std::string& problem) {
    std::optional<InputScript> script = InputScript::load(line, problem);
    if (!script) return false;
    // A touch is matched at the point where it began, as a tap that does not move; its later
    // phases and other kinds of action are passed over.
    for (const InputAction& a : script->actions()) {
        std::optional<LevelControls::Use> use;
        if (const auto* drag = std::get_if<InputAction::Drag>(&a.action))
            use = controls.match(drag->from, drag->to);
        else if (const auto* touch = std::get_if<InputAction::TouchAt>(&a.action);
                 touch && touch->phase == "began")
            use = controls.match(worldOfScreen(touch->screen), worldOfScreen(touch->screen));
        else
            continue;
        // An action that fits no control fails the line, since leaving it out would compare a
        // shorter line with the plans.
        if (!use) {
            problem = line.filename().string() + ": the action at frame " + std::to_string(a.frame) +
                      " is none of the level's controls";
            return false;
        }
        uses.push_back(*use);
    }
    return true;
}

// Leaves the frames aside, so plans that differ only in their waits count as the same line.
// `count` must not exceed uses.size().
bool sameUses(const LevelSolver::Plan& plan, const std::vector<LevelControls::Use>& uses, size_t count) {
    if (plan.steps.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (plan.steps[i].control != uses[i].control || plan.steps[i].gesture != uses[i].gesture)
            return false;
    return true;
}

PuzzleRules::Verdict lesson(const LevelSolver::Result& result, const std::vector<fs::path>& losingLines) {
    std::string problems;
    for (const fs::path& line : losingLines) {
        std::vector<LevelControls::Use> uses;
        std::string problem;
        if (!usesOf(result.controls, line, uses, problem)) {
            problems += (problems.empty() ? "" : "; ") + problem;
            continue;
        }
        long long played = 0, notLost = 0;
        for (const LevelSolver::Plan& p : result.plans) {
            const bool whole = sameUses(p, uses, uses.size());
            // A plan lost before its last action counts as the line lost.
            bool cut = false;
            // For a line of A then B, a plan of A alone counts if it lost, and so does a lost plan
            // without actions. A plan of A that ended otherwise is a different plan and is left
            // out.
            for (size_t k = 0; k < uses.size() && !whole && !cut; ++k)
                cut = sameUses(p, uses, k) && p.outcome == Outcome::Lost;
            if (!whole && !cut) continue;
            ++played;
            if (p.outcome != Outcome::Lost) ++notLost;
        }
        // A line that no plan matches shows nothing about losing, so it is a problem too.
        if (played == 0)
            problems += (problems.empty() ? "" : "; ") + line.filename().string() + " is not among the plans";
        else if (notLost > 0)
            problems += (problems.empty() ? "" : "; ") + line.filename().string() + ": " +
                        std::to_string(notLost) + " of the " + std::to_string(played) +
                        " plans with its actions do not lose";
    }
    return {"lesson", problems.empty(),
            problems.empty() ? "every losing line loses whatever the waits" : problems};
}

// The plans that use every control with its first gesture 0.25 s apart (or won before the last).
PuzzleRules::Verdict quickPullAll(const LevelSolver::Result& result, int depth) {
    const auto& all = result.controls.controls();
    size_t primary = 0;
    // Controls with `after` set exist only once another one was used, so they are not part of
    // pulling everything once.
    for (const auto& c : all) primary += c.after < 0 ? 1 : 0;
    if (static_cast<int>(primary) > depth)
        return {"quick-pull-all", true, "not tried: more controls than actions in a plan"};
    long long wins = 0;
    for (const LevelSolver::Plan& p : result.plans) {
        // A plan won before its last pull stands for the orders that begin with it.
        bool quick = p.outcome == Outcome::Won && p.steps.size() <= primary;
        // Each start is worked out from the one before: the first pull must come at 2 + 15 = 17,
        // and after a pull of 20 frames the next at 17 + 20 + 1 + 15 = 53. One longer wait breaks
        // the chain.
        long long next = LevelSolver::kStartFrame + LevelSolver::kWaitFrames[0];
        for (const LevelSolver::Step& s : p.steps) {
            const auto& c = all[static_cast<size_t>(s.control)];
            quick = quick && c.after < 0 && s.gesture == 0 && s.frame == next;
            next = s.frame + c.gestures[0].frames + 1 + LevelSolver::kWaitFrames[0];
        }
        // ... but only when its goal was met before that next pull would have come.
        if (p.steps.size() < primary) quick = quick && p.endFrame < next;
        // A win without any action is left to the nothing-wins rule.
        if (quick && !p.steps.empty()) ++wins;
    }
    // One winning order still passes; two or more fail.
    return {"quick-pull-all", wins <= 1,
            std::to_string(wins) + " order" + (wins == 1 ? "" : "s") + " of pulling everything quickly " +
                (wins == 1 ? "wins" : "win")};
}

std::string percent(double share) {
    char text[32];
    // Rounded for the text only; share-won compares the share itself.
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * share);
    return text;
}
}  // namespace

const std::vector<std::string>& PuzzleRules::names() {
    // The same order as the verdicts of judgePlans(), with the one from judgeRobustness() last.
    static const std::vector<std::string> all = {
        "nothing-wins", "single-action-win", "share-won", "quick-pull-all",
        "lesson",       "won-while-hurt",    "robust"};
    return all;
}

std::vector<PuzzleRules::Verdict> PuzzleRules::judgePlans(const LevelSolver::Result& result, int levelNumber,
                                                          const std::vector<fs::path>& losingLines) {
    std::vector<Verdict> out;
    long long won = 0, singles = 0, hurt = 0;
    bool nothingWins = false;
    for (const LevelSolver::Plan& p : result.plans) {
        if (p.outcome != Outcome::Won) continue;
        ++won;
        hurt += p.hurt ? 1 : 0;
        singles += p.steps.size() == 1 ? 1 : 0;
        nothingWins = nothingWins || p.steps.empty();
    }
    out.push_back(
        {"nothing-wins", !nothingWins, nothingWins ? "doing nothing wins" : "doing nothing does not win"});
    const double share =
        result.plans.empty() ? 0.0 : static_cast<double>(won) / static_cast<double>(result.plans.size());
    // Below the first puzzle level the single-action, share and quick-pull rules pass whatever was
    // found, though their texts still give the numbers. The other three rules hold on every level.
    const bool puzzle = levelNumber >= kFirstPuzzleLevel;
    out.push_back({"single-action-win", !puzzle || singles == 0,
                   std::to_string(singles) + " single-action plan" + (singles == 1 ? " wins" : "s win") +
                       (puzzle ? "" : " (a tutorial level)")});
    out.push_back(
        {"share-won", !puzzle || share <= kMostShareWon,
         percent(share) + " of the plans win" + (puzzle ? " (at most 25 %)" : " (a tutorial level)")});
    Verdict quick = quickPullAll(result, result.depth);
    if (!puzzle) quick.ok = true;
    out.push_back(quick);
    out.push_back(lesson(result, losingLines));
    out.push_back({"won-while-hurt", hurt == 0,
                   std::to_string(hurt) + " won plan" + (hurt == 1 ? " ends" : "s end") +
                       " with a character dead or dying"});
    return out;
}

namespace {
// The action groups of a script (a drag, or a touch from "began" to "ended"), as entry indices.
std::vector<std::vector<size_t>> actionGroups(const nlohmann::json& script) {
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < script.size(); ++i) {
        const nlohmann::json& e = script[i];
        // A `tap` entry starts no group, so the tap that closes the level notice in a solver's
        // script keeps its frame when the actions are shifted.
        if (e.contains("drag") || (e.contains("touch") && e["touch"] == "began"))
            groups.push_back({i});
        else if (e.contains("touch") && !groups.empty())
            groups.back().push_back(i);
    }
    return groups;
}

// The tag keeps the variants of one line apart. The stream is a temporary, so the file is flushed
// and closed before its path is returned.
fs::path writeShifted(const fs::path& folder, const fs::path& line, const std::string& tag,
                      nlohmann::json script) {
    fs::path file = folder / (line.stem().string() + "." + tag + ".json");
    std::ofstream(file) << script.dump() << "\n";
    return file;
}
}  // namespace

PuzzleRules::Verdict PuzzleRules::judgeRobustness(const HeadlessRuns& runner, const std::string& level,
                                                  const fs::path& solution,
                                                  const std::vector<fs::path>& losingLines) {
    const fs::path folder =
        fs::temp_directory_path() / ("ferrowin-robust-" + std::to_string(getpid()) + "-" + level);
    fs::create_directories(folder);
    std::vector<HeadlessRuns::Run> runs;
    // Runs parallel to `runs`: entry i names the variation that run i plays, which is why both
    // grow only in add().
    std::vector<std::string> what;
    std::vector<fs::path> lines = {solution};
    lines.insert(lines.end(), losingLines.begin(), losingLines.end());
    for (const fs::path& line : lines) {
        const std::string until = line == solution ? "Win" : "Lost";
        auto add = [&](fs::path script, std::optional<long long> seed, bool reversed, std::string how) {
            HeadlessRuns::Run run;
            run.level = level;
            run.script = std::move(script);
            run.until = until;
            run.frames = LevelChecker::kFrameLimit;
            run.seed = seed;
            run.reverseObjects = reversed;
            runs.push_back(std::move(run));
            what.push_back(line.filename().string() + " " + how);
        };
        for (int seed = 1; seed <= kSeeds; ++seed)
            add(line, seed, false, "with seed " + std::to_string(seed));
        add(line, std::nullopt, true, "with the objects reversed");
        std::ifstream in(line);
        nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
        // Without an array there are no frames to shift, but the seeded and reversed runs of this
        // line are already in the list.
        if (script.is_discarded() || !script.is_array()) continue;
        const auto groups = actionGroups(script);
        for (int shift : {-kShiftFrames, kShiftFrames}) {
            auto shifted = [&](const std::vector<size_t>& entries) {
                nlohmann::json copy = script;
                // Frames stop at 1: with a shift of -10 an action at frame 6 moves to 1, not to
                // -4. Entries of one group move together, so a touch keeps its length unless this
                // limit cuts in.
                for (size_t i : entries)
                    copy[i]["frame"] = std::max<long long>(1, copy[i]["frame"].get<long long>() + shift);
                return copy;
            };
            const std::string by = (shift > 0 ? "late" : "early");
            std::vector<size_t> every;
            for (const auto& g : groups) every.insert(every.end(), g.begin(), g.end());
            add(writeShifted(folder, line, by, shifted(every)), std::nullopt, false,
                "with every action 10 frames " + by);
            // Moving one action alone needs at least two of them, as with one it would repeat the
            // run above. Three actions add three runs in each direction.
            for (size_t g = 0; groups.size() > 1 && g < groups.size(); ++g)
                add(writeShifted(folder, line, by + std::to_string(g), shifted(groups[g])), std::nullopt,
                    false, "with action " + std::to_string(g + 1) + " 10 frames " + by);
        }
    }
    runner.runAll(runs);
    std::string problems;
    // A variation holds only if its run exits with 0 and also ends in the state its line is meant
    // to reach.
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].exitCode != 0 || runs[i].state != runs[i].until)
            problems += (problems.empty() ? "" : "; ") + what[i] + " ends \"" + runs[i].state + "\"";
    std::error_code ec;
    // Only now, after runAll(), can the folder go, since the shifted scripts are played from it.
    fs::remove_all(folder, ec);
    return {"robust", problems.empty(),
            problems.empty()
                ? std::to_string(runs.size()) + " variations of the solution and losing lines hold"
                : problems};
}
