#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
using nlohmann::json;

// The loop of play through the real game, twice on one data folder: a fresh install goes from the
// main menu into level selection, plays Level1 (one energy), wins it, goes on to Level2 (one
// more); then the game starts again and shows Level1 won with its stars and the energy where it
// was. The levels are the test's own: two levels of one fruit to tap.
class LoopOfPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(levels());
        for (int n : {1, 2})
            write(levels() / ("Level" + std::to_string(n) + ".json"),
                  {{"levelType", "GetFruits"},
                   {"oneStarTime", 30},
                   {"twoStarsTime", 20},
                   {"threeStarsTime", 10},
                   {"objects",
                    {{{"prefab", "Ground"}, {"position", {0, -8.8}}, {"size", {11.8, 2.6}}},
                     {{"prefab", "TapFruit"}, {"position", {0, -6.85}}}}}});
    }
    std::filesystem::path levels() const { return dir / "levels"; }
    std::filesystem::path data() const { return dir / "data"; }
    static void write(const std::filesystem::path& file, const json& document) {
        std::ofstream(file) << document.dump(2);
    }
    // One run of the game; its report.
    json run(std::vector<std::string> args) {
        const std::string report = (dir / "report.json").string();
        std::filesystem::remove(report);
        for (const std::string& a :
             {std::string("--headless"), std::string("--levels"), levels().string(),
              std::string("--data-dir"), data().string(), std::string("--report"), report})
            args.push_back(a);
        ProcessResult r = runGame(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(report);
        return json::parse(in, nullptr, false);
    }

    TempDir dir;
};

TEST_F(LoopOfPlayTest, AFreshInstallPlaysThroughTheFirstLevelAndFindsItsProgressAtTheNextStart) {
    // The fruit of both levels lies at (0, -6.85): screen point (540, 1617.6).
    const json journey = json::array({
        {{"frame", 3}, {"tap", "DailyRewardsWindow/Container/CloseBtn"}},  // the calendar opens by itself
        {{"frame", 5}, {"tap", "PlayBtn"}},
        {{"frame", 12}, {"tap", "Level 1"}},
        {{"frame", 20}, {"tap", "LevelNotice/CloseBtn"}},
        {{"frame", 40}, {"touch", "began"}, {"screen", {540.0, 1617.6}}},
        {{"frame", 41}, {"touch", "ended"}, {"screen", {540.0, 1617.6}}},
        {{"frame", 450}, {"tap", "WinMenu/Container/NextLevelBtn"}},
    });
    write(dir / "journey.json", journey);
    json first =
        run({"--input", (dir / "journey.json").string(), "--until", "Scene:Level2", "--frames", "900"});
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["scene"], "Level2");
    EXPECT_LT(first["frames"].get<int>(), 900) << "stopped on reaching Level2";
    EXPECT_EQ(first["level"]["number"], 2);
    EXPECT_EQ(first["energy"]["amount"], 28) << "30 from the first start, one for each level entered";
    EXPECT_EQ(first["energy"]["capacity"], 30);
    EXPECT_EQ(first["coins"], 0);
    std::vector<json> events;
    for (const json& e : first["analytics"]) events.push_back(e);
    // The run stops as Level2 is loaded, before its level manager starts.
    ASSERT_EQ(events.size(), 3u) << first["analytics"].dump();
    EXPECT_EQ(events[0], (json{{"event", "LevelStart"}, {"params", {{"Level", 1}}}}));
    EXPECT_EQ(events[1]["event"], "LevelWin");
    EXPECT_EQ(events[2], (json{{"event", "WinMenu"},
                               {"params", {{"clickedNextLevel", "Level1"}, {"currentEnergy", 29}}}}))
        << "Level1 was played at 29/30";

    json again = run({"--scene", "LevelSelection", "--frames", "10"});
    ASSERT_FALSE(again.is_discarded());
    EXPECT_EQ(again["scene"], "LevelSelection");
    const json& list = again["levelSelection"]["levels"];
    ASSERT_EQ(list.size(), 2u) << again.dump();
    EXPECT_EQ(list[0], (json{{"number", 1}, {"open", true}, {"finished", true}, {"stars", 3}}));
    EXPECT_EQ(list[1], (json{{"number", 2}, {"open", true}, {"finished", false}, {"stars", 0}}));
    EXPECT_EQ(again["energy"]["amount"], 28);
    EXPECT_EQ(again["energy"]["capacity"], 30);
}

TEST_F(LoopOfPlayTest, AFreshInstallOpensOnTheMainMenuWithAFullMeter) {
    json report = run({"--frames", "5"});
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["energy"], (json{{"amount", 30}, {"capacity", 30}, {"secondsToNext", 0}}));
    EXPECT_EQ(report["mainMenu"]["rateUsWindowStatus"], false);
    EXPECT_EQ(report["coins"], 0);
}
}  // namespace
