/*
 * Drives an AnimationState by hand to pin down when a queued entry takes over, how time is scaled
 * and what an unknown name or track does. The fixture registers three animations of known length;
 * the tests feed Update with chosen steps and read the current entry back. The last test puts a
 * SkeletonAnimation into an Engine, where the frame loop supplies the time instead.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/AnimationState.hpp"
#include "engine/animation/SkeletonAnimation.hpp"

namespace {
class AnimationStateTest : public ::testing::Test {
  protected:
    AnimationStateTest() {
        data.addAnimation("attack", 1.5f);
        data.addAnimation("idle", 2.0f);
        data.addAnimation("walk", 0.8f);
    }
    std::string current(int track = 0) {
        auto entry = state.GetCurrent(track);
        return entry ? entry->animationName : "";
    }

    // Declared before state, which is built from it: members are constructed in this order.
    SkeletonData data;
    AnimationState state{data};
};

TEST_F(AnimationStateTest, AQueuedEntryBecomesCurrentOnceItsDelayHasPlayed) {
    // The dinosaur's bite: attack once, then idle from 1 s after the attack started.
    state.SetAnimation(0, "attack", false);
    // A positive delay counts from the start of the entry before, so idle cuts attack off at 1.0 s
    // of its 1.5 s. The updates reach 0.5, 0.9 and then 1.1 s.
    auto idle = state.AddAnimation(0, "idle", true, 1.0f);
    state.Update(0.5f);
    state.Update(0.4f);
    EXPECT_EQ(current(), "attack");
    EXPECT_EQ(state.queuedCount(0), 1u);
    state.Update(0.2f);
    EXPECT_EQ(current(), "idle");
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->trackTime, 0.1f, 1e-5f);  // the overrun is handed on
    EXPECT_TRUE(idle->loop);
}

TEST_F(AnimationStateTest, ADelayOfZeroOrLessCountsFromTheEndOfTheEntryBefore) {
    struct Case {
        const char* first;
        bool loop;
        float playedBeforeQueue;
        float delay;
        float switchesAt;  // seconds after the first entry started
    };
    // For attack (1.5 s) a delay of -0.5 gives 1.5 - 0.5 = 1.0. Looping idle (2 s), queued at 2.5
    // s, is in its second loop, which ends at 4.0.
    const Case cases[] = {
        {"attack", false, 0.0f, 0.0f, 1.5f},
        {"attack", false, 0.0f, -0.5f, 1.0f},
        {"attack", false, 3.0f, 0.0f, 3.0f},  // already past its end: next frame
        {"idle", true, 2.5f, 0.0f, 4.0f},     // looping: the end of the loop it is in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " delay " + std::to_string(c.delay));
        state.SetAnimation(0, c.first, c.loop);
        if (c.playedBeforeQueue > 0.0f) state.Update(c.playedBeforeQueue);
        state.AddAnimation(0, "walk", false, c.delay);
        float t = c.playedBeforeQueue;
        const float step = 0.01f;
        // The 10 s limit ends the loop if the switch never comes; the check below then fails
        // instead of the test hanging.
        while (current() == c.first && t < 10.0f) {
            state.Update(step);
            t += step;
        }
        // The switch can be seen one step after queueing at the earliest, so the late case expects
        // 3.01, not 3.0. The tolerance covers the step size and the rounding of the summed t.
        EXPECT_NEAR(t, std::max(c.switchesAt, c.playedBeforeQueue + step), step * 1.5f);
    }
}

TEST_F(AnimationStateTest, OnAnEmptyTrackAQueuedEntryStartsAtOnceButWaitsItsDelay) {
    auto walk = state.AddAnimation(1, "walk", true, 0.3f);
    EXPECT_EQ(current(1), "walk");
    state.Update(0.2f);
    EXPECT_EQ(walk->trackTime, 0.0f);
    state.Update(0.2f);
    EXPECT_NEAR(walk->trackTime, 0.1f, 1e-5f);
    EXPECT_EQ(current(0), "");  // tracks are independent
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheCurrentEntryAndDropsTheQueue) {
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "idle", true, 0.5f);
    state.Update(0.2f);
    auto walk = state.SetAnimation(0, "walk", true);
    EXPECT_EQ(state.queuedCount(0), 0u);
    // Idle was due at 0.5 s; running on to 1.2 s shows that it does not come back.
    state.Update(1.0f);
    EXPECT_EQ(current(), "walk");
    EXPECT_NEAR(walk->trackTime, 1.0f, 1e-5f);
}

TEST_F(AnimationStateTest, AnUnknownAnimationChangesNothing) {
    state.SetAnimation(0, "idle", true);
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true, 0.0f), nullptr);
    // Tracks run from 0 to kMaxTracks - 1; an index outside gives null, as an unknown name does.
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(current(), "idle");
    EXPECT_EQ(state.queuedCount(0), 0u);
}

TEST_F(AnimationStateTest, TimeRunsAtTheStateAndEntryTimeScalesAndEndsAsTheLoopFlagSays) {
    auto once = state.SetAnimation(0, "attack", false);
    auto looping = state.SetAnimation(1, "idle", true);
    once->timeScale = 0.5f;
    state.TimeScale = 2.0f;
    // Both scales multiply: once moves 0.75 * 2 * 0.5 = 0.75 s, half of its 1.5 s.
    state.Update(0.75f);
    EXPECT_NEAR(once->trackTime, 0.75f, 1e-5f);
    EXPECT_NEAR(once->normalizedTime(), 0.5f, 1e-5f);
    EXPECT_FALSE(once->isComplete());
    // Now once stands at 0.75 + 2.0 = 2.75 s, past its end, and looping at (0.75 + 2.0) * 2 = 5.5
    // s.
    state.Update(2.0f);
    EXPECT_TRUE(once->isComplete());
    EXPECT_EQ(once->normalizedTime(), 1.0f);  // the last pose holds
    EXPECT_EQ(current(0), "attack");
    EXPECT_NEAR(looping->trackTime, 5.5f, 1e-4f);
    EXPECT_NEAR(looping->normalizedTime(), 0.75f, 1e-4f);  // 5.5 s into a 2 s loop
    EXPECT_EQ(looping->completedLoops(), 2);
}

TEST(SkeletonAnimationTest, ItPlaysInScaledTimeAndWearsOnlyItsOwnSkins) {
    Engine engine;
    SkeletonAnimation& skeleton = engine.scene().createObject("Girl").addComponent<SkeletonAnimation>();
    skeleton.addAnimation("idle", 1.0f);
    skeleton.addSkin("Burned");
    skeleton.state().SetAnimation(0, "idle", true);
    // 30 frames of 1/60 s are 0.5 s, half of the 1 s idle.
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(skeleton.currentAnimation(), "idle");
    EXPECT_NEAR(skeleton.normalizedTime(), 0.5f, 1e-4f);
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_NEAR(skeleton.normalizedTime(), 0.5f, 1e-4f);

    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_FALSE(skeleton.SetSkin("Green"));
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_TRUE(skeleton.SetSkin("Burned"));
    EXPECT_EQ(skeleton.skinName(), "Burned");
}
}  // namespace
