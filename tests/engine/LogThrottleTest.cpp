/*
 * Drives a log throttle with a hand-moved clock and checks both its yes/no answers and the exact
 * text it writes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/LogThrottle.hpp"

namespace {
using namespace std::chrono_literals;

TEST(LogThrottleTest, AKindIsWrittenOnceAMinuteAndTellsHowManyWereHeldBack) {
    std::ostringstream out;
    std::chrono::steady_clock::time_point now{};
    // Captured by reference, so advancing `now` below moves the throttle's time without sleeping.
    LogThrottle throttle(out, [&now] { return now; });

    EXPECT_TRUE(throttle.say("write", "cannot write"));
    for (int i = 0; i < 1386; ++i) {
        now += 10ms;
        EXPECT_FALSE(throttle.say("write", "cannot write"));
    }
    EXPECT_TRUE(throttle.say("read", "cannot read")) << "another kind has its own minute";
    // Set from the start, not added to the loop's 13.86 s: this refusal makes 1386 + 1 = 1387, and
    // one second later the minute is exactly full.
    now = std::chrono::steady_clock::time_point{} + 59s;
    EXPECT_FALSE(throttle.say("write", "cannot write"));
    now += 1s;
    EXPECT_TRUE(throttle.say("write", "cannot write"));
    now += 2min;
    EXPECT_TRUE(throttle.say("write", "cannot write")) << "nothing held back this time";
    EXPECT_EQ(out.str(),
              "ferrowin: cannot write\n"
              "ferrowin: cannot read\n"
              "ferrowin: cannot write (and 1387 more like it since 60 s ago)\n"
              "ferrowin: cannot write\n");
}
}  // namespace
