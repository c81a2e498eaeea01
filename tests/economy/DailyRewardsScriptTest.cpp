#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
// A headless run of the menu windows' scene: claim day 1, leave for a day (pause, clock, resume),
// claim day 2. The script's clock action reaches the calendar through the device clock.
TEST(DailyRewardsScriptTest, AHeadlessScriptClaimsTwoDaysAcrossADayOfDeviceClock) {
    TempDir dir;
    std::ofstream(dir / "days.json") << R"([
        {"frame": 3, "tap": "DailyRewardsWindow/Container/ClaimBtn"},
        {"frame": 6, "tap": "RewardPanel/Container/OkBtn"},
        {"frame": 9, "app": "pause"},
        {"frame": 10, "clock": 86401},
        {"frame": 11, "app": "resume"},
        {"frame": 14, "tap": "DailyRewardsWindow/Container/ClaimBtn"}
    ])";
    auto run = runGame({"--headless", "--scene", "MenuWindows", "--frames", "20", "--data-dir",
                        (dir / "data").string(), "--input", (dir / "days.json").string(), "--report", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t json = run.output.find("{\n");
    ASSERT_NE(json, std::string::npos) << run.output;
    nlohmann::json report = nlohmann::json::parse(run.output.substr(json), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << run.output;
    EXPECT_EQ(report["coins"], 50) << "day 1 of the game's table";
    EXPECT_EQ(report["dailyRewards"]["lastReward"], 2);
    EXPECT_EQ(report["dailyRewards"]["availableReward"], 0);
    EXPECT_GT(report["dailyRewards"]["secondsToNext"].get<int>(), 86000);
}
}  // namespace
