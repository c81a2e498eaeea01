// Fixed bodies that overlap by accident are told; joints (a corner, a wall on the ground) are not.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "app/StaticOverlaps.hpp"

namespace {
TEST(StaticOverlapsTest, AWallInsideAnotherIsToldAndJointsAreNot) {
    TempDir dir;
    // The Ground's top is at -8.8 + 1.3 = -7.5, where the first wall ends (-5.5 - 2), so they only
    // touch; the second wall shares a 0.5 x 0.5 corner with it. ClickWood reaches down to -7.8,
    // 0.3 into the Ground.
    std::ofstream(dir / "Level1.json") << R"({ "objects": [
        { "prefab": "Ground", "position": [0, -8.8], "size": [11.8, 2.6] },
        { "prefab": "Wall", "position": [-3, -5.5], "size": [0.5, 4] },
        { "prefab": "Wall", "position": [-2, -3.75], "size": [2.5, 0.5] },
        { "prefab": "Wall", "position": [2, 0], "size": [0.5, 4] },
        { "prefab": "Wall", "position": [2.1, 0.5], "size": [0.5, 2], "rotation": 10 },
        { "prefab": "ClickWood", "position": [0, -7.6], "size": [3, 0.4] },
        { "prefab": "Pin", "position": [2, 0], "maxSpot": [4, 0] } ] })";
    const std::vector<std::string> told = StaticOverlaps::of(dir / "Level1.json");
    // The exact count also checks the silence: the corner, the standing wall and the Pin placed
    // inside /objects/3 add no entry.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("Ground /objects/0 and ClickWood /objects/5 overlap"), std::string::npos)
        << told[0];
    EXPECT_NE(told[1].find("Wall /objects/3 and Wall /objects/4 overlap"), std::string::npos) << told[1];
    // An unreadable level also gives an empty list, so emptiness alone does not show that a file
    // was checked.
    EXPECT_TRUE(StaticOverlaps::of(dir / "missing.json").empty());
}
}  // namespace
