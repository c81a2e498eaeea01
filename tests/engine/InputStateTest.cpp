/*
 * Feeds raw pointer and key events into an InputState and checks what each latch makes of them. A
 * latch stands for the start of a frame: events gathered since the last one become the touch phase
 * and key presses that frame sees.
 */
#include <gtest/gtest.h>

#include "engine/Input.hpp"

TEST(InputStateTest, PhasesFollowThePointer) {
    InputState in;
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
    in.pointerDown({10, 20});
    in.latch();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch().phase, TouchPhase::Began);
    in.latch();
    EXPECT_EQ(in.touch().phase, TouchPhase::Stationary);
    in.pointerMove({15, 20});
    in.latch();
    EXPECT_EQ(in.touch().phase, TouchPhase::Moved);
    // The move is measured from the previous latch: 15 - 10 = 5 across, 0 down.
    EXPECT_EQ(in.touch().deltaPosition, Vec2(5, 0));
    in.pointerUp({15, 20});
    in.latch();
    EXPECT_EQ(in.touch().phase, TouchPhase::Ended);
    // The touch still counts in the frame that reports its end and is gone at the next latch.
    EXPECT_EQ(in.touchCount(), 1);
    in.latch();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputStateTest, AClickWithinOneFrameStillBeginsAndEnds) {
    InputState in;
    in.pointerDown({1, 1});
    in.pointerUp({1, 1});
    in.keyDown("R");
    in.keyUp("R");
    in.latch();
    // Both events came before one latch, so the end is held back a frame and neither phase is
    // lost.
    EXPECT_EQ(in.touch().phase, TouchPhase::Began);
    EXPECT_TRUE(in.keyPressedThisFrame("R"));
    in.latch();
    EXPECT_EQ(in.touch().phase, TouchPhase::Ended);
    EXPECT_FALSE(in.keyPressedThisFrame("R"));
}
