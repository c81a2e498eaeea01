// Headless, the device clock moves 1/60 s a frame (plus the input script's jumps), so the energy
// engine's clock, resynchronised from it at every pause and resume, never runs backwards.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
constexpr int kPeriodSeconds = 601;  // the default refresh period

nlohmann::json runLevel(const TempDir& dir, long long frames, const std::string& script) {
    std::ofstream(dir / "script.json") << script;
    auto r = runGame({"--headless", "--scene", "Level1", "--frames", std::to_string(frames), "--input",
                      (dir / "script.json").string(), "--data-dir", dir.path().string(), "--report", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
}

TEST(HeadlessClockTest, TheSecondsToTheNextUnitNeverExceedThePeriodAfterAResync) {
    // A fresh player has no energy; a unit comes every 601 s. The app goes to the background and
    // back just before the end, which sets the energy engine's clock from the device clock.
    struct Case {
        long long frames;
        int units;  // arrived by the end
    } cases[] = {{600, 0}, {40'000, 1}};
    for (const Case& c : cases) {
        TempDir dir;
        const std::string pauseAndResume = R"([{"frame": )" + std::to_string(c.frames - 10) +
                                           R"(, "app": "pause"}, {"frame": )" + std::to_string(c.frames - 9) +
                                           R"(, "app": "resume"}])";
        nlohmann::json report = runLevel(dir, c.frames, pauseAndResume);
        ASSERT_TRUE(report.contains("energy")) << report.dump();
        const int left = report["energy"]["secondsToNext"];
        EXPECT_GT(left, 0) << c.frames;
        EXPECT_LE(left, kPeriodSeconds) << c.frames << " frames";
        EXPECT_EQ(report["energy"]["amount"], c.units) << c.frames;
        // The device clock went on with the frames: the wait left is what the run has not yet used
        // of the period (the energy engine's clock runs a little slow between synchronisations).
        const double elapsed = static_cast<double>(c.frames) / 60.0;
        if (c.units == 0) {
            EXPECT_NEAR(left, kPeriodSeconds - elapsed, 1.5) << c.frames;
        }
    }
}

TEST(HeadlessClockTest, AnalyticsEventsAreStampedWithTheHeadlessClock) {
    TempDir dir;
    const std::string solution = std::string(FERROWIN_TEST_DATA_DIR) + "/../data/levels/Level1.solution.json";
    std::ifstream in(solution);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json report = runLevel(dir, 900, script);
    ASSERT_EQ(report["level"]["state"], "Win") << report.dump();

    std::ifstream log(dir / "analytics.jsonl");
    double started = 0.0, won = 0.0;
    for (std::string line; std::getline(log, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "LevelStart") started = event["time"];
        if (event["event"] == "LevelWin") won = event["time"];
    }
    ASSERT_GT(started, 0.0);
    // The win comes five seconds of game time after the last fruit: at least 300 frames later,
    // however fast the machine ran them.
    EXPECT_GE(won - started, 5.0);
    EXPECT_LE(won - started, 900.0 / 60.0);
}
}  // namespace
