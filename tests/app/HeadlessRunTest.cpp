#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(HeadlessRunTest, RunsTheRequestedFramesAndWritesTheReport) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "LevelSelection", "--frames", "30", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = readJson(dir / "report.json");
    EXPECT_EQ(report["scene"], "LevelSelection");
    EXPECT_EQ(report["frames"], 30);
    EXPECT_NEAR(report["gameTime"].get<double>(), 0.5, 1e-4);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db")) << "all stored data goes to --data-dir";
}

TEST(HeadlessRunTest, StopsEarlyWhenTheAwaitedSceneIsReached) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "500", "--until", "Scene:MainMenu",
                      "--data-dir", dir.path().string(), "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = nlohmann::json::parse(r.output, nullptr, false);
    EXPECT_EQ(report["frames"], 1)
        << "frame 1 ran in LoadingScene, whose callback loaded MainMenu at its end";
}

TEST(HeadlessRunTest, WrongCommandLinesAndFilesAreNamedAndFail) {
    TempDir dir;
    writeFile(dir / "broken.json", R"([{"frame": 3, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}])");
    writeFile(dir / "notjson.json", "[{");
    std::filesystem::create_directory(dir / "levels");
    writeFile(dir / "levels" / "Level1.json",
              R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                  "objects": [{"prefab": "Wal", "position": [0, 0]}]})");
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--headless", "--wobble"}, "unknown option \"--wobble\""},
        {{"--headless", "--frames", "ten"}, "--frames needs a whole number"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
        {{"--headless", "--until", "Sunrise"}, "--until takes Win, Lost or Scene:NAME"},
        {{"--headless", "--scene", "Level999"}, "unknown scene \"Level999\""},
        {{"--headless", "--input", (dir / "broken.json").string()}, "at /0/drag/frames"},
        {{"--headless", "--input", (dir / "notjson.json").string()}, "not valid JSON"},
        {{"--headless", "--input", (dir / "missing.json").string()}, "cannot read the input script"},
        {{"--headless", "--levels", (dir / "levels").string(), "--scene", "Level1", "--frames", "5"},
         "Level1.json: /objects/0/prefab: no template named \"Wal\""},
    };
    for (auto& c : cases) {
        c.args.push_back("--data-dir");
        c.args.push_back(dir.path().string());
        auto r = runGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.expected;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

TEST(HeadlessRunTest, HelpAndVersionAnswer) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    auto version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("ferrowin ", 0), 0u);
}
}  // namespace
