/*
 * Walks an Animator through a small pause-menu controller, one engine frame of 1/60 s at a time.
 * Named triggers move it between states, and transitions without a trigger are taken when the
 * state's animation has ended. The tests count frames exactly, check which transition consumes a
 * trigger and which leaves it raised, and see what a zero time scale and deactivation do.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/Animator.hpp"

namespace {
// The pause screen: hidden, slides in on "start", shown, slides out on "end".
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() : animator(engine.scene().createObject("PauseMenu").addComponent<Animator>()) {
        animator.addState("Hidden", "hidden", 1.0f, true);
        animator.addState("SlideIn", "slideIn", 0.3f, false);
        animator.addState("Shown", "shown", 1.0f, true);
        animator.addState("SlideOut", "slideOut", 0.3f, false);
        animator.addTransition("Hidden", "SlideIn", "start");
        animator.addTransition("SlideIn", "Shown", "");
        animator.addTransition("Shown", "SlideOut", "end");
        animator.addTransition("SlideOut", "Hidden", "");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }

    // Must come before animator, a reference to a component living in this engine's scene.
    Engine engine;
    Animator& animator;
};

TEST_F(AnimatorTest, TriggersMoveTheControllerAndAnimationsThatEndMoveItOn) {
    frames(2);
    EXPECT_EQ(animator.currentState(), "Hidden");
    animator.SetTrigger("start");
    // The frame that takes a trigger adds no time to the new state. The 0.3 s slide then needs 18
    // frames, so 9 of them stand at half.
    frames(1);
    EXPECT_EQ(animator.currentState(), "SlideIn");
    EXPECT_EQ(animator.currentAnimation(), "slideIn");
    EXPECT_FALSE(animator.isTriggerSet("start"));  // taken by the transition
    frames(9);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4f);
    frames(9);
    EXPECT_EQ(animator.currentState(), "Shown");
    animator.SetTrigger("end");
    frames(1);
    EXPECT_EQ(animator.currentState(), "SlideOut");
    frames(18);
    EXPECT_EQ(animator.currentState(), "Hidden");
}

TEST_F(AnimatorTest, ATriggerStaysRaisedUntilATransitionTakesItOrItIsReset) {
    animator.SetTrigger("end");   // nothing leaves Hidden on "end"
    animator.SetTrigger("bite");  // no transition knows it: ignored
    frames(3);
    EXPECT_EQ(animator.currentState(), "Hidden");
    EXPECT_TRUE(animator.isTriggerSet("end"));
    EXPECT_FALSE(animator.isTriggerSet("bite"));
    animator.SetTrigger("start");
    // One frame takes "start", 18 play the slide, and one more lets Shown take "end".
    frames(1 + 18 + 1);
    EXPECT_EQ(animator.currentState(), "SlideOut");  // the stale "end" was taken at once

    animator.ResetTrigger("end");
    frames(19);
    animator.SetTrigger("start");
    animator.SetTrigger("end");
    animator.ResetTrigger("end");
    // The 5 spare frames would show a still raised "end" moving Shown on.
    frames(1 + 18 + 5);
    EXPECT_EQ(animator.currentState(), "Shown");
}

TEST_F(AnimatorTest, AFrozenWorldHoldsItUnlessItRunsOnRealTime) {
    frames(1);
    Time::setTimeScale(0.0f);
    animator.SetTrigger("start");
    frames(30);
    EXPECT_EQ(animator.currentState(), "SlideIn");  // the trigger is taken, but time stands still
    EXPECT_EQ(animator.stateTime(), 0.0f);
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    // stateTime was still 0, so the whole slide of 18 frames remains to be played.
    frames(18);
    EXPECT_EQ(animator.currentState(), "Shown");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDeactivationStartsOver) {
    animator.addState("Bite", "bite", 0.5f, false);
    animator.addAnyStateTransition("Bite", "bite");
    animator.addTransition("Bite", "Hidden", "");
    frames(1);
    animator.SetTrigger("start");
    animator.SetTrigger("bite");
    frames(1);
    EXPECT_EQ(animator.currentState(), "Bite");
    // Only the trigger of the transition taken is consumed; the one that lost stays raised.
    EXPECT_TRUE(animator.isTriggerSet("start"));

    // No frame runs after this: state and triggers are already reset when setActive returns.
    animator.gameObject().setActive(false);
    EXPECT_EQ(animator.currentState(), "Hidden");
    EXPECT_FALSE(animator.isTriggerSet("start"));
}
}  // namespace
