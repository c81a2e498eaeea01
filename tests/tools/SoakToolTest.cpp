#include <gtest/gtest.h>

#include <regex>

#include "TempDir.hpp"
#include "app/RunProcess.hpp"

// The kill-soak as CI runs it, in small: its closing line, and that it fails when the store
// drops writes (here every third committed one, deleted from the store before each check).
namespace {
std::string lastLine(const std::string& output) {
    const size_t end = output.find_last_not_of('\n');
    const size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1) + 1);
}
}  // namespace

TEST(SoakToolTest, KillsTheGameAndFindsNothingLost) {
    TempDir work;
    const ProcessResult run = runCommand({FERROWIN_SOAK_BINARY, "--kills", "8", "--jobs", "4", "--seed", "11",
                                          "--work", work.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(lastLine(run.output), "kills: 8, failures: 0, lost entries: 0") << run.output;
    EXPECT_NE(run.output.find("soak: seed 11, 8 kills in 4 folders"), std::string::npos) << run.output;
}

TEST(SoakToolTest, AStoreThatDropsWritesFailsTheSoak) {
    TempDir work;
    const ProcessResult run = runCommand({FERROWIN_SOAK_BINARY, "--kills", "6", "--jobs", "3", "--seed", "5",
                                          "--sabotage-every", "3", "--work", work.path().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::smatch figures;
    const std::string line = lastLine(run.output);
    ASSERT_TRUE(
        std::regex_match(line, figures, std::regex(R"(kills: 6, failures: (\d+), lost entries: (\d+))")))
        << line;
    EXPECT_GT(std::stoi(figures[1]), 0);
    EXPECT_GT(std::stoi(figures[2]), 0);
    EXPECT_NE(run.output.find("lost entry \""), std::string::npos) << run.output;
}
