// The level editor driven as a designer drives it, through input scripts on the real game: the
// palette, presses on the level, the tool bar, the play-test and the run report's editor section.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/GameData.hpp"

namespace {
struct EditorRun {
    TempDir dir;
    nlohmann::json report;
    ProcessResult result;

    // Opens a copy of Level1 in the editor and plays `script` for `frames` frames.
    void run(const std::string& script, int frames, const std::vector<std::string>& more = {}) {
        if (!std::filesystem::exists(dir / "Level1.json"))
            std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", dir / "Level1.json");
        std::ofstream(dir / "script.json") << script;
        std::vector<std::string> args = {"--headless",
                                         "--edit",
                                         (dir / "Level1.json").string(),
                                         "--input",
                                         (dir / "script.json").string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--report",
                                         (dir / "report.json").string()};
        args.insert(args.end(), more.begin(), more.end());
        result = runGame(args);
        std::ifstream in(dir / "report.json");
        report = nlohmann::json::parse(in, nullptr, false);
    }
    nlohmann::json saved() {
        std::ifstream in(dir / "Level1.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

// A wall picked in the palette and placed in the middle of the view (world point [0, 2.7]).
const char* kPlaceAWall = R"({ "frame": 3, "tap": "Palette/Wall" },
    { "frame": 6, "touch": "began", "screen": [540, 700] },
    { "frame": 7, "touch": "ended", "screen": [540, 700] })";

nlohmann::json shipped() {
    std::ifstream in(GameData::levelsDir() / "Level1.json");
    return nlohmann::json::parse(in);
}

// Placed from the palette, undone, redone, play-tested and back, saved: the file holds the level
// with the one new wall, and the play-test changed nothing.
TEST(LevelEditorSceneTest, PlaceUndoRedoPlayTestAndSaveThroughTheEditorsButtons) {
    EditorRun e;
    e.run(std::string("[") + kPlaceAWall + R"(,
               { "frame": 10, "tap": "UndoBtn" },
               { "frame": 13, "tap": "RedoBtn" },
               { "frame": 16, "key": "Space" },
               { "frame": 40, "key": "Escape" },
               { "frame": 45, "tap": "SaveBtn" } ])",
          50);
    ASSERT_EQ(e.result.exitCode, 0) << e.result.output;
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    EXPECT_EQ(e.report["scene"], "LevelEditor");
    const nlohmann::json& editor = e.report["editor"];
    EXPECT_EQ(editor["objects"], shipped()["objects"].size() + 1);
    EXPECT_EQ(editor["unsaved"], false);
    EXPECT_EQ(editor["undoDepth"], 1);
    nlohmann::json expected = shipped();
    expected["objects"].push_back({{"prefab", "Wall"}, {"position", {0, 2.7}}, {"size", {1, 1}}});
    EXPECT_EQ(e.saved(), expected);
}

TEST(LevelEditorSceneTest, APlayTestRunsTheLevelAsPlayedAndEscapeComesBackToTheSameLevel) {
    EditorRun e;
    e.run(R"([ { "frame": 3, "key": "Space" } ])", 30);
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    EXPECT_EQ(e.report["scene"], "LevelEditorPlay");
    EXPECT_EQ(e.report["level"]["state"], "PrePlay") << "the level notice is up, as in play";
    EXPECT_EQ(e.report["level"]["label"], "Test: Level1") << "the top bar names the level being made";

    EditorRun back;
    back.run(std::string("[") + kPlaceAWall + R"(,
                  { "frame": 10, "key": "Space" },
                  { "frame": 12, "tap": "LevelNotice/CloseBtn" },
                  { "frame": 100, "key": "Escape" } ])",
             110);
    ASSERT_FALSE(back.report.is_discarded()) << back.result.output;
    EXPECT_EQ(back.report["scene"], "LevelEditor");
    EXPECT_EQ(back.report["editor"]["unsaved"], true);
    EXPECT_EQ(back.report["editor"]["undoDepth"], 1) << "the play-test is no change of the level";
    EXPECT_EQ(back.saved(), shipped()) << "nothing was saved";
}

// A template dragged from the palette lands where the finger lifts on the level; one dragged
// back onto the panels places nothing.
TEST(LevelEditorSceneTest, ATemplateDraggedFromThePaletteLandsWhereTheFingerLifts) {
    EditorRun e;
    e.run(R"([ { "frame": 3, "touch": "began", "screen": [160, 1480] },
               { "frame": 4, "touch": "moved", "screen": [400, 900] },
               { "frame": 5, "touch": "ended", "screen": [540, 700] },
               { "frame": 8, "touch": "began", "screen": [160, 1480] },
               { "frame": 9, "touch": "ended", "screen": [700, 1480] },
               { "frame": 12, "tap": "SaveBtn" } ])",
          16);
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    EXPECT_EQ(e.report["editor"]["objects"], shipped()["objects"].size() + 1);
    const nlohmann::json placed = e.saved()["objects"].back();
    EXPECT_EQ(placed["prefab"], "Wall");
    EXPECT_EQ(placed["position"], nlohmann::json::array({0, 2.7}));
}

// A box drawn over the level selects what lies in it; Delete takes it away, arrows nudge what is
// selected, G turns the snap off.
TEST(LevelEditorSceneTest, BoxSelectDeleteAndSnap) {
    EditorRun e;
    e.run(R"([ { "frame": 3, "touch": "began", "screen": [2, 400] },
               { "frame": 4, "touch": "moved", "screen": [1078, 1390] },
               { "frame": 5, "touch": "ended", "screen": [1078, 1390] },
               { "frame": 8, "key": "Delete" },
               { "frame": 10, "key": "G" } ])",
          14);
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    EXPECT_EQ(e.report["editor"]["objects"], 0) << "every object of Level1 lies within the view";
    EXPECT_EQ(e.report["editor"]["undoDepth"], 1);
    EXPECT_EQ(e.report["editor"]["snap"], false);
}

// A play-test played as Level1's solution plays it, kept as the level's solution, wins when the
// level checker replays it in a run of its own.
TEST(LevelEditorSceneTest, ARecordedPlayTestKeptAsTheSolutionWinsUnderTheChecker) {
    EditorRun e;
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.lose1.json", e.dir / "Level1.lose1.json");
    // The shipped level's solve summary holds for the same level saved by the editor.
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.solve.json", e.dir / "Level1.solve.json");
    e.run(R"([ { "frame": 3, "key": "Space" },
               { "frame": 6, "tap": "LevelNotice/CloseBtn" },
               { "frame": 34, "drag": { "from": [-0.25, 1.0], "to": [-2.2, 1.0], "frames": 20 } },
               { "frame": 400, "key": "Escape" },
               { "frame": 405, "tap": "RecordPanel/SolutionBtn" } ])",
          410);
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    EXPECT_EQ(e.report["scene"], "LevelEditor");
    ASSERT_TRUE(std::filesystem::exists(e.dir / "Level1.solution.json")) << e.result.output;
    std::filesystem::remove(e.dir / "script.json");
    std::filesystem::remove(e.dir / "report.json");
    std::filesystem::remove_all(e.dir / "data");
    ProcessResult check = runGame({"--check-levels", "--levels", e.dir.path().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("Level1   won in"), std::string::npos) << check.output;
}

TEST(LevelEditorSceneTest, AFileWithAnErrorOpensWithTheErrorShownAndNothingLost) {
    EditorRun e;
    const std::string broken = R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20,
        "threeStarsTime": 10, "objects": [{"prefab": "Wall", "size": [0, 1]}]})";
    std::ofstream(e.dir / "Level1.json") << broken;
    e.run("[]", 3);
    ASSERT_FALSE(e.report.is_discarded()) << e.result.output;
    const std::string error = e.report["editor"]["error"];
    EXPECT_NE(error.find("Level1.json: /objects/0/size/0: must be above 0"), std::string::npos) << error;
    EXPECT_EQ(e.saved(), nlohmann::json::parse(broken));
}
}  // namespace
