#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/GameData.hpp"

namespace {
// A whole session replayed through the real game, as a player would play it: from the main menu
// to the level list, into Level1 (the shipped one, alone in its levels folder, so it is the last
// level), its pin pulled, the win, and on to the end-of-game scene.
TEST(ReplayTest, FromTheMainMenuThroughTheOnlyLevelToTheEndOfTheGame) {
    TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", dir / "levels" / "Level1.json");
    const std::string script = std::string(FERROWIN_TEST_DATA_DIR) + "/replays/MenuToLastLevelWin.json";
    // The report goes to a file: the output also holds the game's log (the menu's online checks).
    auto r = runGame({"--headless", "--levels", (dir / "levels").string(), "--input", script, "--frames",
                      "900", "--until", "Scene:LevelEndGame", "--data-dir", dir.path().string(), "--report",
                      (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "report.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;
    EXPECT_EQ(report["scene"], "LevelEndGame");
    EXPECT_LT(report["frames"].get<int>(), 900) << "stopped by --until, not by the frame cap";
    // The first run fills the meter; entering the level spends one, the end of the game nothing.
    EXPECT_EQ(report["energy"]["amount"], 29);
    std::vector<std::string> events;
    for (auto& e : report["analytics"]) events.push_back(e["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"LevelStart", "LevelWin", "WinMenu"}));
}
}  // namespace
