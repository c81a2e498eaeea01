#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "tools/devserver/LoopbackServer.hpp"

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
        {{"--headless", "--until", "Sunrise"}, "--until takes Win, Lost or Scene:NAME"},
        {{"--headless", "--scene", "Level999"}, "unknown scene \"Level999\""},
        {{"--headless", "--input", (dir / "broken.json").string()}, "at /0/drag/frames"},
        {{"--headless", "--input", (dir / "notjson.json").string()}, "not valid JSON"},
        {{"--headless", "--input", (dir / "missing.json").string()}, "cannot read the input script"},
        {{"--headless", "--levels", (dir / "levels").string(), "--scene", "Level1", "--frames", "5"},
         "Level1.json: /objects/0/prefab: no template named \"Wal\""},
        {{"--write-icon", "4000", (dir / "icon.png").string()},
         "--write-icon needs a size in pixels from 16 to 1024"},
        {{"--write-icon", "64"}, "--write-icon needs a value"},
        {{"--write-icon", "64", (dir / "no/such/folder/icon.png").string()}, "no/such/folder/icon.png"},
    };
    for (auto& c : cases) {
        c.args.push_back("--data-dir");
        c.args.push_back(dir.path().string());
        auto r = runGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.expected;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

// Without --data-dir the game follows the XDG folders: data, config and cache apart, and a
// settings file that an earlier version left in the data folder moves to the config folder.
TEST(HeadlessRunTest, WithoutADataDirTheGameKeepsToTheXdgFolders) {
    TempDir dir;
    const auto data = dir / "data" / "ferrowin", config = dir / "config" / "ferrowin";
    std::filesystem::create_directories(data);
    writeFile(data / "settings.json", R"({"wobble": "x"})");
    const std::string env = "XDG_DATA_HOME=" + (dir / "data").string() +
                            " XDG_CONFIG_HOME=" + (dir / "config").string() +
                            " XDG_CACHE_HOME=" + (dir / "cache").string();
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "3"}, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(config / "settings.json"));
    // Read from its new place (its unknown key is named with the file).
    EXPECT_NE(r.output.find((config / "settings.json").string() + "\": unknown key \"wobble\""),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "ferrowin" / "prefs.db"));
}

// The built-in service addresses name a host that does not exist; a headless run does not send
// anything there, so the menu runs its frames as with no network, on any machine.
TEST(HeadlessRunTest, TheMainMenuWithTheBuiltInAddressesRunsAsOfflineWithoutWaitingOnTheNetwork) {
    TempDir dir;
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "300", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = readJson(dir / "report.json");
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["mainMenu"]["updateWindowStatus"], false);
    // The version check, the connectivity check and the network time each failed at once.
    EXPECT_NE(r.output.find("ERROR\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("network time: https://ferrowin.example/: not sent"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(": Error: not sent"), std::string::npos) << r.output;
}

TEST(HeadlessRunTest, AServiceAddressTheSettingsGiveIsReachedAndTheNewVersionRaisesTheUpdateWindow) {
    LoopbackServer server;
    std::atomic<int> asked{0};
    server.http().Get("/version.txt", [&asked](const httplib::Request&, httplib::Response& response) {
        ++asked;
        response.set_content("9.9.9", "text/plain");
    });
    TempDir dir;
    writeFile(dir / "settings.json", nlohmann::json{{"versionUrl", server.url("/version.txt")}}.dump());
    auto r = runGame({"--headless", "--scene", "MainMenu", "--frames", "10", "--data-dir",
                      dir.path().string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(dir / "report.json")["mainMenu"]["updateWindowStatus"], true) << r.output;
    EXPECT_EQ(asked, 1);
    EXPECT_NE(r.output.find("VERSION " FERROWIN_VERSION " 9.9.9"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("network time: https://ferrowin.example/: not sent"), std::string::npos)
        << "the addresses left as built in are still not sent to";
}

TEST(HeadlessRunTest, WritesTheIconAtTheSizeAsked) {
    TempDir dir;
    auto r = runGame({"--write-icon", "48", (dir / "icon.png").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* icon = IMG_Load((dir / "icon.png").c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 48);
    EXPECT_EQ(icon->h, 48);
    SDL_FreeSurface(icon);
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
