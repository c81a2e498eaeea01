// A level plays the same whatever the order of the objects in its file: the objects are built in
// the order of what they are, not of where they are listed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/GameData.hpp"

namespace {
struct Outcome {
    std::string state;
    double timer = 0.0;
    long long frames = 0;
};

// Level 12 and its solution replayed headless from a folder holding the level with its objects
// rearranged by `rearrange`.
Outcome replayLevel12(void (*rearrange)(nlohmann::json& objects)) {
    TempDir dir;
    std::ifstream in(GameData::levelsDir() / "Level12.json");
    nlohmann::json level = nlohmann::json::parse(in);
    rearrange(level["objects"]);
    std::filesystem::create_directory(dir / "levels");
    std::ofstream(dir / "levels" / "Level12.json") << level.dump();
    auto r =
        runGame({"--headless", "--levels", (dir / "levels").string(), "--scene", "Level12", "--input",
                 (GameData::levelsDir() / "Level12.solution.json").string(), "--until", "Win", "--frames",
                 "1500", "--data-dir", dir.path().string(), "--report", (dir / "report.json").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream reportIn(dir / "report.json");
    nlohmann::json report = nlohmann::json::parse(reportIn, nullptr, false);
    if (report.is_discarded()) return {};
    return {report["level"]["state"], report["level"]["timer"], report["frames"]};
}

TEST(LevelOrderTest, ALevelWithItsObjectsReversedOrMovedPlaysTheSame) {
    const Outcome asShipped = replayLevel12([](nlohmann::json&) {});
    EXPECT_EQ(asShipped.state, "Win");
    // The stone roof listed among the first objects once made the lava stay on the slope.
    const Outcome roofEarly = replayLevel12([](nlohmann::json& objects) {
        nlohmann::json roof = objects.back();
        objects.erase(objects.end() - 1);
        objects.insert(objects.begin() + 5, roof);
    });
    const Outcome reversed =
        replayLevel12([](nlohmann::json& objects) { std::reverse(objects.begin(), objects.end()); });
    for (const Outcome& o : {roofEarly, reversed}) {
        EXPECT_EQ(o.state, asShipped.state);
        EXPECT_EQ(o.timer, asShipped.timer);
        EXPECT_EQ(o.frames, asShipped.frames);
    }
}
}  // namespace
