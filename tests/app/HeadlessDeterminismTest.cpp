// The same level, input script and seed give the same run, down to the bytes of the last frame:
// Level1 played by its solution into the win screen, confetti and all.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

namespace {
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The win screen about 100 frames after the win, its confetti well spread.
std::string winScreen(const TempDir& dir, const std::string& run,
                      const std::vector<std::string>& extra = {}) {
    const std::string levels = std::string(FERROWIN_TEST_DATA_DIR) + "/../data/levels";
    const std::filesystem::path shot = dir / (run + ".png");
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Level1",
                                     "--input",
                                     levels + "/Level1.solution.json",
                                     "--frames",
                                     "480",
                                     "--data-dir",
                                     (dir / run).string(),
                                     "--screenshot",
                                     shot.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return readBytes(shot);
}

TEST(HeadlessDeterminismTest, TwoRunsOfALevelGiveTheSameScreenshotByteForByte) {
    TempDir dir;
    const std::string first = winScreen(dir, "first");
    const std::string second = winScreen(dir, "second");
    ASSERT_GT(first.size(), 10'000u) << "a real picture";
    EXPECT_TRUE(first == second) << "the two runs drew different pictures";
    // The seed is what the runs share: another one throws the confetti elsewhere.
    EXPECT_FALSE(winScreen(dir, "other", {"--seed", "2"}) == first);
}
}  // namespace
