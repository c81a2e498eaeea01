// What belongs to one run ends with it: the next engine starts the way a fresh process would,
// without any reset hook called by the test.
#include <gtest/gtest.h>

#include <memory>

#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "engine/Engine.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "engine/Singleton.hpp"
#include "shell/Loader.hpp"

namespace {
int runCounter = 0;
const bool counterForgotten = RunScopedState::forgetAtRunEnd([] { runCounter = 0; });

class Registered : public Singleton<Registered> {};

TEST(RunScopedStateTest, ClassStateIsForgottenWhenTheLastRunningEngineEnds) {
    ASSERT_TRUE(counterForgotten);
    auto first = std::make_unique<Engine>();
    runCounter = 3;
    Loader::onLoaderCallback = [] {};
    VimtideBehaviour::CurrentTimeSec = 1'700'000'000;
    // A test replacing its engine makes the new one first: the run goes on in it.
    auto second = std::make_unique<Engine>();
    first.reset();
    EXPECT_EQ(Engine::current(), second.get());
    EXPECT_EQ(runCounter, 3);
    EXPECT_TRUE(Loader::onLoaderCallback);
    second.reset();
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_EQ(runCounter, 0);
    EXPECT_FALSE(Loader::onLoaderCallback);
    EXPECT_EQ(VimtideBehaviour::CurrentTimeSec, 0);
    EXPECT_FALSE(VimtideConfig::IsBuilt());
}

TEST(RunScopedStateTest, ARegisteredInstanceDiesWithItsEngine) {
    {
        Engine engine;
        engine.scenes().add("S", [](Scene& scene) { scene.createObject("One").addComponent<Registered>(); });
        ASSERT_TRUE(engine.loadSceneNow("S"));
        ASSERT_NE(Registered::Instance(), nullptr);
    }
    Engine next;
    EXPECT_EQ(Registered::Instance(), nullptr) << "the next run has none until it makes its own";
}
}  // namespace
