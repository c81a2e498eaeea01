// The level checker replays every level of a folder and fails on any level that does not win by
// its solution or does not lose by its losing lines.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/GameData.hpp"

namespace {
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(LevelCheckerTest, EveryFaultOfAFolderIsNamedAndFailsTheRun) {
    TempDir levels;
    // Level1 wins by its solution, but its "losing line" only waits: it must be reported.
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", levels / "Level1.json");
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.solution.json",
                               levels / "Level1.solution.json");
    write(levels / "Level1.lose1.json", R"([ { "frame": 2, "tap": "LevelNotice/CloseBtn" } ])");
    // Level2 has no solution and no losing line.
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", levels / "Level2.json");
    // Level3 is broken: its file names the place.
    write(levels / "Level3.json", R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 15,
        "threeStarsTime": 8, "objects": [ { "prefab": "NoSuchThing", "position": [0, 0] } ] })");
    write(levels / "Level3.solution.json", "[]");
    write(levels / "Level3.lose1.json", "[]");

    ProcessResult r = runGame({"--check-levels", "--levels", levels.path().string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Level1   won in"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level1   FAILED: losing line Level1.lose1.json ended in \"Playing\""),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Level2: no solution script Level2.solution.json"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Level2: no losing line"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level3   FAILED: solution Level3.solution.json the run failed (exit 2)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("/objects/0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("3 levels, 4 replays, 5 failures"), std::string::npos) << r.output;
}

TEST(LevelCheckerTest, APinHeadUnderAStaticBodyIsWarnedOfWithoutFailingTheLevel) {
    TempDir levels;
    // A field listed before the pin lies over its head; the level still plays as it should.
    write(levels / "Level1.json", R"({ "levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 15,
        "threeStarsTime": 8, "objects": [
        { "prefab": "ForceField", "position": [0, 2], "size": [2, 2] },
        { "prefab": "Pin", "position": [0, 2], "maxSpot": [3, 2] },
        { "prefab": "TapFruit", "position": [-3, -2] } ] })");
    write(levels / "Level1.solution.json",
          R"([ { "frame": 2, "tap": "LevelNotice/CloseBtn" },
               { "frame": 40, "drag": { "from": [-3, -2], "to": [-3, -2], "frames": 1 } } ])");
    write(levels / "Level1.lose1.json", R"([ { "frame": 2, "tap": "LevelNotice/CloseBtn" } ])");

    ProcessResult r = runGame({"--check-levels", "--levels", levels.path().string()});
    EXPECT_NE(r.output.find("Level1   won in"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level1   WARNING: the head of pin \"Pin\" lies under \"ForceField\""),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("WARNING", r.output.find("WARNING") + 1), std::string::npos)
        << "once per level, from its solution: " << r.output;
}

// The installed game's levels come without solutions and losing lines: the checker says where
// they are instead of failing every level on its own.
TEST(LevelCheckerTest, LevelsWithoutAnyAnswersPointToTheSourceTree) {
    TempDir levels;
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", levels / "Level1.json");
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", levels / "Level2.json");
    ProcessResult r = runGame({"--check-levels", "--levels", levels.path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("FAILED: no level of " + levels.path().string() + " has its solution script"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("--levels <source tree>/data/levels"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 levels, 0 replays, 1 failure\n"), std::string::npos) << r.output;
}

TEST(LevelCheckerTest, AnEmptyFolderIsAFailure) {
    TempDir levels;
    ProcessResult r = runGame({"--check-levels", "--levels", levels.path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no level files"), std::string::npos) << r.output;
}
}  // namespace
