/*
 * Runs coroutines on a component and checks when they resume and when they are dropped. A routine
 * runs at once up to its first co_await; later frames of the engine resume it when its wait is
 * over. Counters, frame numbers and flags owned by the test record what happened, and frames of
 * one fixed step each make the waits countable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/FrameRenderer.hpp"
#include "engine/Scene.hpp"

namespace {
class Host : public Component {};

// Sets a flag when the routine's frame is destroyed, whether it finished or not.
struct FrameSentinel {
    // Shared with the test, so the flag can still be read after the routine's frame is gone.
    std::shared_ptr<bool> gone;
    ~FrameSentinel() { *gone = true; }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().add("S", [](Scene& scene) { scene.createObject("host").addComponent<Host>(); });
        engine.loadSceneNow("S");
        host = engine.scene().findObjectOfType<Host>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(Time::fixedDeltaTime);
    }
    Engine engine;
    Host* host = nullptr;
};

// The routine keeps a reference to counter across its wait, so the caller's variable must outlive
// it.
Routine countAfter(int& counter, float seconds, bool realTime) {
    if (realTime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    ++counter;
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    int scaled = 0, real = 0;
    host->startRoutine(countAfter(scaled, 1.0f, false));
    host->startRoutine(countAfter(real, 1.0f, true));
    Time::setTimeScale(0.0f);
    // Two seconds of frames at 60 a second: enough for the real wait of one second, while scaled
    // time stands still.
    frames(120);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1.0f);
    // One frame short of a second; the sixtieth completes the scaled wait.
    frames(59);
    EXPECT_EQ(scaled, 0);
    frames(1);
    EXPECT_EQ(scaled, 1);
}

Routine stepper(std::vector<int64_t>& frames) {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await WaitUntil{[] { return Time::frameCount() >= 10; }};
    frames.push_back(Time::frameCount());
}

TEST_F(RoutineTest, RunsAtOnceThenOnceAFrameAndUntilAConditionHolds) {
    frames(2);
    std::vector<int64_t> seen;
    host->startRoutine(stepper(seen));
    EXPECT_EQ(seen, (std::vector<int64_t>{2}));
    frames(1);
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 3}));
    frames(10);
    // Ten frames lead from frame 3 to 13, but the condition first holds in frame 10 and the
    // routine ends there.
    EXPECT_EQ(seen, (std::vector<int64_t>{2, 3, 10}));
    EXPECT_FALSE(host->hasRoutines());
}

Routine forever(std::shared_ptr<bool> gone, int& ticks) {
    FrameSentinel sentinel{std::move(gone)};
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, ARoutineDiesWithItsComponent) {
    auto gone = std::make_shared<bool>(false);
    int ticks = 0;
    host->startRoutine(forever(gone, ticks));
    frames(3);
    // One tick from the start itself and one from each of the three frames.
    EXPECT_EQ(ticks, 4);
    engine.scene().destroy(host->gameObject());
    frames(1);
    EXPECT_TRUE(*gone);
    EXPECT_EQ(ticks, 4) << "no resumption once its owner was marked for destruction";
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto gone = std::make_shared<bool>(false);
    int ticks = 0;
    host->startRoutine(forever(gone, ticks));
    host->gameObject().setActive(false);
    // No frame has run since: deactivating destroys the suspended routine, and with it the
    // sentinel, at once.
    EXPECT_TRUE(*gone);
    // The returned 0 says that no routine was started.
    EXPECT_EQ(host->startRoutine(forever(std::make_shared<bool>(false), ticks)), 0u)
        << "inactive objects run none";
}

class MarkingRenderer : public FrameRenderer {
  public:
    bool drawn = false;
    void drawFrame(Scene&) override { drawn = true; }
};

Routine afterDraw(MarkingRenderer& renderer, bool& sawDrawnFrame) {
    co_await WaitForEndOfFrame{};
    // Would still read false if the routine were resumed before the drawing.
    sawDrawnFrame = renderer.drawn;
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFrameWasDrawn) {
    MarkingRenderer renderer;
    engine.setRenderer(&renderer);
    bool sawDrawnFrame = false;
    host->startRoutine(afterDraw(renderer, sawDrawnFrame));
    frames(1);
    EXPECT_TRUE(sawDrawnFrame);
    // The renderer is a local and dies before the fixture's engine, which must not keep pointing
    // at it.
    engine.setRenderer(nullptr);
}

TEST_F(RoutineTest, PhysicsStepsFollowScaledTime) {
    int before = engine.physics().stepsTaken();
    frames(60);
    EXPECT_EQ(engine.physics().stepsTaken() - before, 60);
    Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(engine.physics().stepsTaken() - before, 60);
    Time::setTimeScale(0.5f);
    frames(60);
    // At half speed 60 frames are worth 30 steps, on top of the 60 from before.
    EXPECT_EQ(engine.physics().stepsTaken() - before, 90);
}
}  // namespace
