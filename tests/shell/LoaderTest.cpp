/*
 * Checks how a requested scene is reached, on an engine holding the catalog's scenes and five
 * empty levels. Loader::Load states the target, and the frames stepped afterwards pass through
 * LoadingScene before the target becomes current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/Loader.hpp"

namespace {
class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneCatalog::registerAll(engine.scenes(), "");
        // The levels end at 5, so the request for level 6 further down has no scene to go to and
        // ends in LevelEndGame.
        for (int i = 1; i <= 5; ++i) engine.scenes().add("Level" + std::to_string(i), [](Scene&) {});
        engine.loadSceneNow("MainMenu");
    }
    // Runs frames and records the scene each frame ran in.
    std::vector<std::string> run(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(Time::fixedDeltaTime);
            // Read after the frame, so each entry is the scene current once that frame has ended.
            seen.push_back(engine.scene().name());
        }
        return seen;
    }
    Engine engine;
};

TEST_F(LoaderTest, ALevelIsReachedThroughOneFrameOfTheLoadingScene) {
    Loader::Load(Loader::Scene::Level, 5);
    EXPECT_EQ(run(3), (std::vector<std::string>{"LoadingScene", "Level5", "Level5"}));
}

TEST_F(LoaderTest, ALevelBeyondTheLastFallsBackToTheEndOfGameScene) {
    Loader::Load(Loader::Scene::Level, 6);
    // One frame for LoadingScene, one for the target.
    run(2);
    EXPECT_EQ(engine.scene().name(), "LevelEndGame");
}

TEST_F(LoaderTest, TheLaterOfTwoRequestsWins) {
    Loader::Load(Loader::Scene::Level, 2);
    Loader::Load(Loader::Scene::LevelSelection);
    run(2);
    EXPECT_EQ(engine.scene().name(), "LevelSelection");
}

TEST_F(LoaderTest, TheLoadingSceneWithNothingParkedStaysPut) {
    engine.loadSceneNow("LoadingScene");
    EXPECT_EQ(run(3), (std::vector<std::string>{"LoadingScene", "LoadingScene", "LoadingScene"}));
}
}  // namespace
