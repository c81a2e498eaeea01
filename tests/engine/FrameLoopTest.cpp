// One frame of the loop, journalled hook by hook: the order of the phases is the contract game
// code is written against (docs/architecture.md, "The frame loop").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/FrameRenderer.hpp"
#include "engine/Routine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
std::vector<std::string> journal;

void note(const std::string& entry) {
    journal.push_back(entry);
}

// Writes every hook its object hears into the journal, prefixed by the object's name.
class Recorder : public Component {
  public:
    void awake() override { note(name() + ".awake"); }
    void onEnable() override { note(name() + ".enable"); }
    void start() override { note(name() + ".start"); }
    void update() override { note(name() + ".update"); }
    void lateUpdate() override { note(name() + ".late"); }
    void onDisable() override { note(name() + ".disable"); }
    void onDestroy() override { note(name() + ".destroy"); }
    void onCollisionEnter(const Collision& c) override {
        note(name() + ".collisionEnter " + c.gameObject->name());
    }
    void onTriggerEnter(Collider& other) override {
        note(name() + ".triggerEnter " + other.gameObject().name());
    }
    void onTriggerStay(Collider& other) override {
        note(name() + ".triggerStay " + other.gameObject().name());
    }

  private:
    const std::string& name() const { return gameObject().name(); }
};

// The scene's director: in the first frame it drops the box onto the floor and starts a routine;
// in the second it wakes a sleeping object, destroys another and asks for the next scene.
class Director : public Recorder {
  public:
    void start() override {
        Recorder::start();
        startRoutine(waits());
    }
    void update() override {
        Recorder::update();
        if (Time::frameCount() == 1) {
            scene().find("Box")->transform().setPosition({0.0f, 0.99f});  // onto the floor
            return;
        }
        if (Time::frameCount() != 2) return;
        scene().destroy(*scene().find("Doomed"));
        sleeper->setActive(true);
        scene().engine().loadScene("Next");
    }
    Routine waits() {
        co_await NextFrame{};  // started in frame 1: resumes in frame 2
        note("Director.routine");
        co_await WaitForEndOfFrame{};
        note("Director.endOfFrame");
    }
    GameObject* sleeper = nullptr;
};

class JournalRenderer : public FrameRenderer {
  public:
    void drawFrame(Scene&) override { note("draw"); }
    void presentFrame() override { note("present"); }
};

GameObject& recorded(Scene& scene, const std::string& name) {
    GameObject& object = scene.createObject(name);
    object.addComponent<Recorder>();
    return object;
}

void buildFirst(Scene& scene) {
    GameObject& director = scene.createObject("Director");
    Director& d = director.addComponent<Director>();
    recorded(scene, "Doomed");
    GameObject& sleeper = recorded(scene, "Sleeper");
    sleeper.dontDestroyOnLoad();
    sleeper.setActive(false);
    d.sleeper = &sleeper;

    GameObject& floor = scene.createObject("Floor");
    floor.addComponent<BoxCollider2D>().setSize({10.0f, 1.0f});
    GameObject& box = recorded(scene, "Box");
    box.transform().setPosition({0.0f, 3.0f});
    box.addComponent<Rigidbody2D>().setGravityScale(0.0f);
    box.addComponent<BoxCollider2D>().setSize({1.0f, 1.0f});
    GameObject& sensor = recorded(scene, "Sensor");
    auto& area = sensor.addComponent<BoxCollider2D>();
    area.setSize({4.0f, 8.0f});
    area.setTrigger(true);
}

class FrameLoopTest : public ::testing::Test {
  protected:
    FrameLoopTest() {
        journal.clear();
        engine.setRenderer(&renderer);
        engine.scenes().add("First", buildFirst);
        engine.scenes().add("Next", [](Scene& scene) {
            note("Next.build");
            recorded(scene, "Newcomer");
        });
        engine.addSceneLoadedListener([](Scene& scene) { note("loaded " + scene.name()); });
        engine.addFrameEndListener([](Engine&) { note("frameEnd"); });
    }
    ~FrameLoopTest() override { engine.setRenderer(nullptr); }

    JournalRenderer renderer;
    Engine engine;
};

TEST_F(FrameLoopTest, OneSlowFrameRunsEveryPhaseInItsOrder) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    engine.runFrame(Time::fixedDeltaTime);  // frame 1: starts, the sensor meets the box, the drop
    journal.clear();

    engine.runFrame(0.1f);  // frame 2: six steps' worth of time, five steps
    const std::vector<std::string> expected = {
        // 3: each physics step, followed at once by the callbacks of what it changed
        "Box.collisionEnter Floor", "Box.triggerStay Sensor", "Sensor.triggerStay Box",  // step 1
        "Box.triggerStay Sensor", "Sensor.triggerStay Box",                              // step 2
        "Box.triggerStay Sensor", "Sensor.triggerStay Box",                              // step 3
        "Box.triggerStay Sensor", "Sensor.triggerStay Box",                              // step 4
        "Box.triggerStay Sensor", "Sensor.triggerStay Box",                              // step 5
        // 4: updates; an object woken during one hears awake and enable at once, its first update
        // waits for its start in the next frame; one destroyed during one is updated no more
        "Director.update", "Sleeper.awake", "Sleeper.enable", "Box.update", "Sensor.update",
        "Director.routine",                          // 5: routines
        "Director.late", "Box.late", "Sensor.late",  // 6: late updates
        "draw",                                      // 7
        "Director.endOfFrame", "present",            // 8: end of frame, then shown
        "Doomed.disable", "Doomed.destroy",          // 9: what was marked goes, then the scene load: the
        "Director.disable", "Director.destroy", "Box.disable", "Box.destroy",  // old scene goes but
        "Sensor.disable", "Sensor.destroy",                                    // the survivor, and
        "Next.build", "Newcomer.awake", "Newcomer.enable", "loaded Next",      // the new one comes
        "frameEnd"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(engine.physicsStepsLastFrame(), Engine::kMaxPhysicsStepsPerFrame);
    EXPECT_NEAR(engine.physicsBacklog(), 0.0, 1e-6) << "the sixth step was dropped, not owed";

    journal.clear();
    engine.runFrame(Time::fixedDeltaTime);
    EXPECT_EQ(journal, (std::vector<std::string>{"Sleeper.start", "Newcomer.start", "Sleeper.update",
                                                 "Newcomer.update", "Sleeper.late", "Newcomer.late", "draw",
                                                 "present", "frameEnd"}));
}

// A frame longer than five steps runs five and drops the rest: the game slows down instead of
// spending ever longer frames catching up (the spiral a window would fall into after a stall).
TEST_F(FrameLoopTest, SlowFramesAreCappedAndTheirBacklogDropped) {
    ASSERT_TRUE(engine.loadSceneNow("First"));
    struct Step {
        float timeScale;
        float delta;
        int steps;
        double backlogInSteps;  // carried to the next frame
    } frames[] = {
        {1.0f, Time::fixedDeltaTime, 1, 0.0},
        {1.0f, 1.0f, 5, 0.0},                  // a one-second stall: 60 due, 55 dropped
        {1.0f, 0.095f, 5, 0.7},                // 5.7 due: the part of a step carries on
        {1.0f, Time::fixedDeltaTime, 1, 0.7},  // 1.7 due
        {1.0f, 0.1f, 5, 0.7},                  // 6.7 due, every frame: never more than 5
        {1.0f, 0.1f, 5, 0.7},                  //
        {0.0f, 0.1f, 0, 0.7},                  // frozen: no steps, nothing owed
        {2.0f, Time::fixedDeltaTime, 2, 0.7},  // twice as fast: two steps a frame
    };
    int total = engine.physics().stepsTaken();
    for (const Step& f : frames) {
        Time::setTimeScale(f.timeScale);
        engine.runFrame(f.delta);
        EXPECT_EQ(engine.physicsStepsLastFrame(), f.steps) << "frame of " << f.delta << " s";
        EXPECT_NEAR(engine.physicsBacklog() / Time::fixedDeltaTime, f.backlogInSteps, 1e-3) << f.delta;
        total += f.steps;
        EXPECT_EQ(engine.physics().stepsTaken(), total);
    }
}
}  // namespace
