// A run of the game in this process, as the browser build runs it: what it installs for itself
// goes with it.
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "app/GameApp.hpp"
#include "platform/DeviceClock.hpp"

namespace {
TEST(GameAppTest, AHeadlessRunsClockIsGoneWithTheRun) {
    TempDir dir;
    RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = (dir / "data").string();
    {
        GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_EQ(DeviceClock::install(nullptr), nullptr) << "the system clock again, not the run's own";
}
}  // namespace
