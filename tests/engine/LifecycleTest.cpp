/*
 * Follows components through their lives in a real engine: loading, activation, frames,
 * destruction and scene changes. Recorder components write each hook they hear into one shared
 * journal, and the tests compare it with the expected order. Scenes are registered as builder
 * functions and then loaded; hooks come partly at once, from loading or activating, and partly
 * from running a frame, so many checks sit between those calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

namespace {
std::vector<std::string> journal;

// Writes every hook it hears into the journal, prefixed by its label.
class Recorder : public Component {
  public:
    std::string label = "?";
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".enable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".late"); }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is global and outlives each fixture, so entries from an earlier test must be
    // dropped.
    void SetUp() override { journal.clear(); }
    void frame() { engine.runFrame(Time::fixedDeltaTime); }
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    engine.scenes().add("S", [](Scene& scene) {
        scene.createObject("a").addComponent<Recorder>().label = "a";
        scene.createObject("b").addComponent<Recorder>().label = "b";
    });
    engine.loadSceneNow("S");
    // Designer fields are set before awake: the labels are already in place.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    journal.clear();
    frame();
    // Each phase runs through all objects before the next begins: both starts, then both updates,
    // then both late updates.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    engine.scenes().add("S",
                        [](Scene& scene) { scene.createObject("a").addComponent<Recorder>().label = "a"; });
    engine.loadSceneNow("S");
    frame();
    GameObject* a = engine.scene().find("a");
    // The raw pointer dangles once the object is gone; the Ref can still be asked and then turns
    // false.
    Ref<GameObject> handle(a);
    journal.clear();
    engine.scene().destroy(*a);
    EXPECT_TRUE(handle) << "still alive until the frame ends";
    EXPECT_EQ(engine.scene().find("a"), nullptr) << "but no longer found";
    frame();
    // No update appears: an object marked before the frame is skipped by its phases and only torn
    // down at its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndStartBeforeTheirFirstUpdate) {
    engine.scenes().add("S", [](Scene& scene) {
        GameObject& o = scene.createObject("late");
        o.addComponent<Recorder>().label = "late";
        // Switched off while the scene is still being built, so the load wakes nothing and the
        // journal stays empty.
        o.setActive(false);
    });
    engine.loadSceneNow("S");
    frame();
    EXPECT_TRUE(journal.empty());
    // Reached through the list of objects, since find passes over inactive ones. Awake and enable
    // run inside this call, before any frame.
    engine.scene().objects().front()->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.awake", "late.enable"}));
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.awake", "late.enable", "late.start", "late.update",
                                                 "late.late"}));
    journal.clear();
    engine.scene().objects().front()->setActive(false);
    // Disable is also heard at once, and the object is not destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.disable"}));
}

TEST_F(LifecycleTest, LookupsFindOnlyActiveObjects) {
    engine.scenes().add("S", [](Scene& scene) {
        GameObject& girl = scene.createObject("Girl");
        girl.setTag("girl");
        GameObject& colliders = scene.createObject("colliders", &girl);
        colliders.addComponent<Recorder>();
        GameObject& hidden = scene.createObject("Hidden");
        // Shares the tag with the active object, so the count of 1 below shows that inactive
        // objects are left out.
        hidden.setTag("girl");
        hidden.setActive(false);
    });
    engine.loadSceneNow("S");
    Scene& s = engine.scene();
    EXPECT_EQ(s.find("Girl/colliders"), s.find("colliders"));
    // Without this, the comparison above would also pass if both lookups found nothing.
    EXPECT_NE(s.find("Girl/colliders"), nullptr);
    EXPECT_EQ(s.find("Other/colliders"), nullptr);
    EXPECT_EQ(s.find("Hidden"), nullptr);
    EXPECT_EQ(s.findGameObjectsWithTag("girl").size(), 1u);
    EXPECT_NE(s.findObjectOfType<Recorder>(), nullptr);
    s.find("Girl")->setActive(false);
    EXPECT_EQ(s.findObjectOfType<Recorder>(), nullptr) << "a child of an inactive parent is inactive";
    EXPECT_EQ(s.findWithTag("girl"), nullptr);
    EXPECT_EQ(s.find("Girl"), nullptr);
}

// A long-lived service: the first one registers and survives; later copies remove themselves.
class Service : public Component {
  public:
    static inline Service* instance = nullptr;
    void awake() override {
        if (instance) {
            // Destruction is only marked here and happens at the end of a frame, so the return is
            // needed to keep this copy from taking over the instance.
            scene().destroy(gameObject());
            return;
        }
        instance = this;
        gameObject().dontDestroyOnLoad();
    }
    void onDestroy() override {
        // A duplicate is destroyed while the first is still registered; the comparison keeps it
        // from clearing the other's entry.
        if (instance == this) instance = nullptr;
    }
};

TEST_F(LifecycleTest, SurvivorsCrossSceneLoadsAndDuplicatesRemoveThemselves) {
    auto withService = [](Scene& scene) {
        scene.createObject("Service").addComponent<Service>();
        // The label is the scene's name, so "A.destroy" in the journal proves that the first
        // scene's local object went.
        scene.createObject("Local").addComponent<Recorder>().label = scene.name();
    };
    engine.scenes().add("A", withService);
    engine.scenes().add("B", withService);
    engine.loadSceneNow("A");
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);
    journal.clear();
    engine.loadScene("B");
    frame();  // the load happens at the end of this frame
    frame();  // the duplicate goes at the end of its first frame
    EXPECT_EQ(engine.scene().name(), "B");
    EXPECT_EQ(Service::instance, first);
    EXPECT_EQ(engine.scene().findObjectsOfType<Service>().size(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A.destroy"), journal.end());
    // Shutting down destroys the survivor too, which clears the static pointer before it could
    // dangle into another test.
    engine.shutdown();
    EXPECT_EQ(Service::instance, nullptr);
}

TEST_F(LifecycleTest, TemplatesAreCopiedAtAPositionWithTheirFieldsBeforeAwake) {
    // The builder returns the root of the copy; the child belongs to it through its parent.
    Prefab prefab{"Marker", [](Scene& scene) -> GameObject& {
                      GameObject& root = scene.createObject("Marker");
                      scene.createObject("Child", &root).transform().setLocalPosition({1, 0});
                      root.addComponent<Recorder>();
                      return root;
                  }};
    engine.scenes().add("S", [](Scene&) {});
    engine.loadSceneNow("S");
    // The last argument runs after the template is built and before awake, which is why the
    // journal reads "copy.awake" and not "?.awake". The hooks are heard before instantiate
    // returns.
    GameObject& copy = engine.scene().instantiate(
        prefab, {3, 4}, 0.0f, nullptr, [](GameObject& o) { o.getComponent<Recorder>()->label = "copy"; });
    EXPECT_EQ(journal, (std::vector<std::string>{"copy.awake", "copy.enable"}));
    EXPECT_EQ(copy.transform().position(), Vec2(3, 4));
    // The child's local offset is added to the root's position: (3, 4) + (1, 0) = (4, 4).
    EXPECT_EQ(copy.transform().find("Child")->position(), Vec2(4, 4));
}
}  // namespace
