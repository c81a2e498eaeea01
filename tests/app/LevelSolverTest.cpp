// The level solver: the controls it reads from a level, the plans it plays and what it writes,
// the star model, and the level checker's reading of the summaries.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/LevelControls.hpp"
#include "app/PuzzleRules.hpp"
#include "app/RunProcess.hpp"
#include "app/SolveChart.hpp"
#include "level/StarModel.hpp"
#include "platform/GameData.hpp"

namespace {
namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(StarModelTest, ThreeStarsLeaveTimeToLookTwoAndOneAreMultiples) {
    struct Case {
        int actions;
        double seconds;
        StarModel::Times want;
    };
    for (const Case& c : {Case{1, 2.55, {7, 13, 25}}, Case{2, 1.0, {6, 12, 24}}, Case{0, 0.4, {3, 5, 10}},
                          Case{3, 4.0000001, {11, 21, 42}}}) {
        EXPECT_EQ(StarModel::of(c.actions, c.seconds), c.want)
            << c.actions << " actions in " << c.seconds << " s";
    }
}

TEST(LevelControlsTest, EveryKindOfControlAndItsGesturesAreFoundInTheFile) {
    TempDir dir;
    write(dir / "Level1.json", R"({ "levelType": "RescueGirl", "oneStarTime": 20, "twoStarsTime": 10,
      "threeStarsTime": 5, "solverDepth": 6, "objects": [
        { "prefab": "Wall", "position": [-1.75, -4.95], "size": [0.5, 3.9] },
        { "prefab": "Pin", "position": [0, 2], "length": 2, "maxSpot": [2, 2] },
        { "prefab": "Pin", "position": [0, 4], "length": 2, "maxSpot": [2, 4],
          "DragAndMoveScript": { "pinType": "RemoveOnMax" } },
        { "prefab": "ClickWood", "position": [-3, 1] },
        { "prefab": "RotatingPin", "position": [3, 3], "length": 2 },
        { "prefab": "MovableBlock", "position": [-1.75, -2.7], "size": [0.9, 0.6] },
        { "prefab": "FallOutPin", "position": [0, 6], "maxSpot": [-2, 6] } ] })");
    std::string error;
    std::optional<LevelControls> found = LevelControls::fromFile(dir / "Level1.json", error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->solverDepth(), 6);
    const auto& c = found->controls();
    ASSERT_EQ(c.size(), 7u);
    // The plain pin: fully or halfway, and pushed back in only after a full pull.
    EXPECT_EQ(c[0].gestures.size(), 2u);
    EXPECT_EQ(c[1].after, 0);
    EXPECT_EQ(c[1].gestures[0].from, (Vec2{2, 2}));
    // A drag that ends a step past the max spot, slowly enough for the pin to follow.
    EXPECT_NEAR(c[0].gestures[0].to.x, 2.15f, 1e-4f);
    EXPECT_GE(c[0].gestures[0].frames, 2.15f / 0.15f + 5);
    EXPECT_EQ(c[2].gestures.size(), 1u);                    // a pink pin is only pulled out
    EXPECT_EQ(c[3].gestures[0].from, c[3].gestures[0].to);  // wood is tapped
    // The pin that falls out by itself is pulled a step past its spot, the other way.
    ASSERT_EQ(c[4].gestures.size(), 1u);
    EXPECT_NEAR(c[4].gestures[0].to.x, -2.15f, 1e-4f);
    EXPECT_EQ(c[6].gestures.size(), 4u);  // two swipes each way
    // The crate goes down its column past the wall it stands on and along the floor, never into
    // the wall.
    ASSERT_FALSE(c[5].gestures.empty());
    for (const LevelControls::Gesture& g : c[5].gestures)
        EXPECT_FALSE(g.to.x == -1.75f && g.to.y > -7.0f && g.to.y < -2.9f) << g.label;
    EXPECT_EQ(c[5].gestures[0].to, (Vec2{-1.75f, -7.2f}));
    // A recorded pull is told from its start and end.
    std::optional<LevelControls::Use> use = found->match({0, 2}, {1.0f, 2});
    ASSERT_TRUE(use);
    EXPECT_EQ(use->control, 0);
    EXPECT_EQ(use->gesture, 1);
    EXPECT_FALSE(found->match({4, -6}, {4, -5}));
}

// A copy of the first level with its solution and losing line.
void copyLevel1(const TempDir& dir) {
    for (const char* f : {"Level1.json", "Level1.solution.json", "Level1.lose1.json"})
        fs::copy_file(GameData::levelsDir() / f, dir / f);
}

TEST(LevelSolverTest, EveryPlanIsPlayedToItsEndAndTheAnswerDoesNotHangOnTheJobs) {
    TempDir dir;
    copyLevel1(dir);
    ProcessResult one =
        runGame({"--solve", "Level1", "--levels", dir.path().string(), "--depth", "1", "-j", "1",
                 "--solve-report", (dir / "one.json").string(), "--solve-scripts", dir.path().string()});
    ProcessResult many = runGame({"--solve", "Level1", "--levels", dir.path().string(), "--depth", "1", "-j",
                                  "3", "--solve-report", (dir / "many.json").string(), "--progress"});
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(many.exitCode, 0) << many.output;
    EXPECT_EQ(readFile(dir / "one.json"), readFile(dir / "many.json"));
    EXPECT_NE(many.output.find("progress 7 7"), std::string::npos) << many.output;
    // Doing nothing, and a full or a half pull after each of the three waits.
    const nlohmann::json report = nlohmann::json::parse(readFile(dir / "one.json"));
    const nlohmann::json& level = report["levels"][0];
    EXPECT_EQ(level["level"], "Level1");
    EXPECT_EQ(level["plans"], 7);
    EXPECT_EQ(level["won"].get<int>() + level["lost"].get<int>() + level["neither"].get<int>(), 7);
    ASSERT_EQ(level["planList"].size(), 7u);
    EXPECT_TRUE(level["planList"][0]["actions"].empty());
    EXPECT_NE(level["planList"][0]["outcome"], "won");
    EXPECT_EQ(level["shortestWin"]["actions"], 1);
    EXPECT_FALSE(level["rules"].empty());
    // Half a pull wins (the apple drops), a full one floods the heroine.
    int halfWon = 0, fullLost = 0;
    for (const nlohmann::json& p : level["planList"]) {
        if (p["actions"].empty()) continue;
        const std::string action = p["actions"][0];
        halfWon += action.starts_with("pull halfway") && p["outcome"] == "won";
        fullLost += action.starts_with("pull fully") && p["outcome"] == "lost";
    }
    EXPECT_EQ(halfWon, 3);
    EXPECT_EQ(fullLost, 3);
    // The fastest win, replayed as a script, wins.
    ProcessResult replay =
        runGame({"--headless", "--levels", dir.path().string(), "--scene", "Level1", "--input",
                 (dir / "Level1.fastest-win.json").string(), "--until", "Win", "--frames", "2000",
                 "--data-dir", (dir / "data").string(), "--report", "-"});
    EXPECT_NE(replay.output.find("\"state\": \"Win\""), std::string::npos) << replay.output;
}

TEST(LevelSolverTest, WrongRequestsAreRefusedBeforeAnythingIsPlayed) {
    TempDir dir;
    copyLevel1(dir);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& c :
         {Case{{"--solve", "Level9"}, "no level file"}, Case{{"--solve", "-j", "0"}, "-j needs"},
          Case{{"--solve", "--depth", "x"}, "--depth needs"},
          Case{{"--solve", "Level1", "--solve-scripts", "/no/such"}, "no folder"}}) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--levels", dir.path().string()});
        ProcessResult r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(LevelSolverTest, TheCheckerHoldsASummaryToItsLevelAndReplaysItsPlans) {
    TempDir dir;
    copyLevel1(dir);
    ProcessResult solved =
        runGame({"--solve", "--levels", dir.path().string(), "--depth", "1", "--solve-summaries"});
    ASSERT_EQ(solved.exitCode, 0) << solved.output;
    EXPECT_NE(solved.output.find("Level1     robust            ok"), std::string::npos) << solved.output;
    nlohmann::json summary = nlohmann::json::parse(readFile(dir / "Level1.solve.json"));
    // A dishonest summary: every plan said to be won is replayed as something else.
    nlohmann::json lying = summary;
    for (nlohmann::json& p : lying["planList"]) {
        std::string text = p;
        text[0] = text[0] == 'W' ? 'L' : 'W';
        p = text;
    }
    write(dir / "Level1.solve.json", lying.dump());
    ProcessResult r = runGame({"--check-levels", "--levels", dir.path().string(), "--seed", "5"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("sample seed 5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("FAILED: sample plan"), std::string::npos) << r.output;
    // Laid out anew, the level is the same level: its summary still holds.
    write(dir / "Level1.solve.json", summary.dump());
    nlohmann::json level = nlohmann::json::parse(readFile(dir / "Level1.json"));
    write(dir / "Level1.json", level.dump(8));
    r = runGame({"--check-levels", "--levels", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The level changed since its summary was made.
    level["objects"][0]["position"][0] = 0.5;
    write(dir / "Level1.json", level.dump());
    r = runGame({"--check-levels", "--levels", dir.path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("its hash differs"), std::string::npos) << r.output;
    // A summary damaged by hand is named, never a crash.
    write(dir / "Level1.json", readFile(GameData::levelsDir() / "Level1.json"));
    summary["planList"] = {1, nlohmann::json::object()};
    write(dir / "Level1.solve.json", summary.dump());
    r = runGame({"--check-levels", "--levels", dir.path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Level1.solve.json is damaged"), std::string::npos) << r.output;
}

TEST(LevelSolverTest, ABrokenRuleFailsUnlessTheLevelWaivesItWithAReason) {
    TempDir dir;
    copyLevel1(dir);
    nlohmann::json level = nlohmann::json::parse(readFile(dir / "Level1.json"));
    // Star times the model does not give, and a waiver of a rule that does not exist.
    level["designNotes"] = {{"no-such-rule", "a reason"}};
    level["threeStarsTime"] = 4;
    level["twoStarsTime"] = 8;
    level["oneStarTime"] = 15;
    write(dir / "Level1.json", level.dump());
    ASSERT_EQ(
        runGame({"--solve", "--levels", dir.path().string(), "--depth", "1", "--solve-summaries"}).exitCode,
        0);
    nlohmann::json summary = nlohmann::json::parse(readFile(dir / "Level1.solve.json"));
    summary["rules"][0]["ok"] = false;  // as if doing nothing won
    write(dir / "Level1.solve.json", summary.dump());
    ProcessResult r = runGame({"--check-levels", "--levels", dir.path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("\"no-such-rule\" is no puzzle rule"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rule nothing-wins broken"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("differ from the star model's"), std::string::npos) << r.output;

    // Waived with a reason and the model's star times: the checker prints the reason and passes.
    level["designNotes"] = {{"nothing-wins", "the first level shows the heroine safe"}};
    level["threeStarsTime"] = summary["stars"]["three"];
    level["twoStarsTime"] = summary["stars"]["two"];
    level["oneStarTime"] = summary["stars"]["one"];
    write(dir / "Level1.json", level.dump());
    ASSERT_EQ(
        runGame({"--solve", "--levels", dir.path().string(), "--depth", "1", "--solve-summaries"}).exitCode,
        0);
    summary = nlohmann::json::parse(readFile(dir / "Level1.solve.json"));
    summary["rules"][0]["ok"] = false;
    write(dir / "Level1.solve.json", summary.dump());
    r = runGame({"--check-levels", "--levels", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("rule nothing-wins waived"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the first level shows the heroine safe"), std::string::npos) << r.output;
}
}  // namespace

namespace {
// The chart drawn from the summaries alone (no level is solved again): one level a slot, wider
// with more levels; a summary that is not one is named.
TEST(LevelSolverTest, TheChartIsDrawnFromTheSummariesAndABadOneIsNamed) {
    TempDir dir;
    for (const char* f : {"Level1.json", "Level1.solution.json", "Level1.lose1.json", "Level1.solve.json"})
        fs::copy_file(GameData::levelsDir() / f, dir / f);
    ProcessResult r =
        runGame({"--check-levels", "--levels", dir.path().string(), "--chart", (dir / "chart.png").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::optional<std::vector<SolveChart::Bar>> bars = SolveChart::fromSummaries(dir.path(), r.output);
    ASSERT_TRUE(bars) << r.output;
    ASSERT_EQ(bars->size(), 1u);
    EXPECT_EQ((*bars)[0].level, 1);
    EXPECT_GT((*bars)[0].shortestWinActions, 0);
    EXPECT_GT(fs::file_size(dir / "chart.png"), 1000u);

    write(dir / "Level2.solve.json", "[1, 2]");
    std::string error;
    EXPECT_FALSE(SolveChart::fromSummaries(dir.path(), error));
    EXPECT_NE(error.find("Level2.solve.json: not a solve summary"), std::string::npos) << error;
}
}  // namespace

namespace {
// Pulling everything quickly: a shorter winning plan stands for the orders it begins only when it
// was won before the next quick pull would have come.
TEST(PuzzleRulesTest, AShorterPlanWonAfterTheNextPullWouldHaveComeIsNoQuickWin) {
    TempDir dir;
    write(dir / "Level7.json", R"({ "levelType": "RescueGirl", "oneStarTime": 20, "twoStarsTime": 10,
      "threeStarsTime": 5, "objects": [
        { "prefab": "ClickWood", "position": [-3, 1] }, { "prefab": "ClickWood", "position": [0, 1] },
        { "prefab": "ClickWood", "position": [3, 1] } ] })");
    std::string error;
    std::optional<LevelControls> controls = LevelControls::fromFile(dir / "Level7.json", error);
    ASSERT_TRUE(controls) << error;
    using Plan = LevelSolver::Plan;
    auto step = [](int control, long long frame) { return LevelSolver::Step{control, 0, frame}; };
    // Taps take a frame: quick taps go down at frames 17, 34 and 51.
    auto won = [](std::vector<LevelSolver::Step> steps, long long endFrame) {
        Plan p;
        p.steps = std::move(steps);
        p.outcome = LevelSolver::Outcome::Won;
        p.endFrame = endFrame;
        return p;
    };
    LevelSolver::Result result{"Level7", dir / "Level7.json", *controls, {}, 0, 4};
    result.plans = {won({step(0, 17), step(1, 34)}, 45),   // won before the third tap: counts
                    won({step(1, 17), step(0, 34)}, 300),  // won long after it: the third tap came first
                    won({step(2, 17), step(1, 34), step(0, 51)}, 90)};
    bool judged = false;
    for (const PuzzleRules::Verdict& v : PuzzleRules::judgePlans(result, 7, {}))
        if (v.rule == "quick-pull-all") {
            judged = true;
            EXPECT_FALSE(v.ok);
            EXPECT_EQ(v.message, "2 orders of pulling everything quickly win");
        }
    EXPECT_TRUE(judged);
}
}  // namespace
