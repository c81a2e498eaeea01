/*
 * Checks what the run report and the stop conditions say of a level before, during and after play,
 * then plays the shipped first level from its input script until the win condition holds. Report
 * and conditions follow the level's current state, so each must be asked again after a change.
 */
#include "LevelTestFixture.hpp"
#include "engine/InputScript.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/RunReport.hpp"
#include "engine/StopConditions.hpp"
#include "shell/GameTables.hpp"

namespace {
class LevelReportTest : public LevelTest {};

TEST_F(LevelReportTest, TheReportTellsStateTimerStarsAndScores) {
    writeLevel(3, "RescueGirl", 30, 20, 10);
    open(3);
    nlohmann::json before = RunReport::build();
    EXPECT_EQ(before["level"]["state"], "PrePlay");
    EXPECT_EQ(before["level"]["number"], 3);
    EXPECT_EQ(before["level"]["type"], "RescueGirl");
    EXPECT_FALSE(before["level"].contains("stars"));
    EXPECT_FALSE(StopConditions::holds("Win"));

    startPlaying();
    // Set by hand so that stars and score do not depend on the frames run; 4.87 is under the 10 s
    // limit, which gives three stars.
    manager().timer = 4.87f;
    manager().Win();
    EXPECT_FALSE(StopConditions::holds("Win")) << "the win screen comes on the next frame";
    frames(1);
    EXPECT_TRUE(StopConditions::holds("Win"));
    EXPECT_FALSE(StopConditions::holds("Lost"));
    nlohmann::json level = RunReport::build()["level"];
    EXPECT_EQ(level["state"], "Win");
    EXPECT_NEAR(level["timer"].get<double>(), 4.87, 1e-5);
    EXPECT_EQ(level["stars"], 3);
    EXPECT_EQ(level["score"], 295);
    EXPECT_EQ(level["bestScore"], 295);
}

TEST_F(LevelReportTest, LostIsAStopCondition) {
    writeLevel(3, "RescueGirl");
    open(3);
    startPlaying();
    manager().Lose();
    // The loss comes 0.3 s after the death, about 18 frames, so 30 are enough.
    EXPECT_TRUE(runUntil([] { return StopConditions::holds("Lost"); }, 30));
}

// The shipped first level is won by its solution script, with three stars.
TEST_F(LevelReportTest, TheFirstLevelIsWonByItsSolution) {
    useShippedLevels();
    std::string error;
    auto script = InputScript::load(LevelSceneBuilder::defaultLevelsDir() / "Level1.solution.json", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(
        *script, [this](const std::string& path) { return UiLookup::screenPointOf(engine->scene(), path); },
        {});
    // The fixture's open() would run a frame before the script's first input, so the scene is
    // loaded and the energy object added here.
    ASSERT_TRUE(engine->loadSceneNow("Level1"));
    VimtideBehaviour::addTo(engine->scene());
    for (int frame = 0; frame < 900 && !StopConditions::holds("Win"); ++frame) {
        // The script's input has to be in place before the frame that reads it.
        ASSERT_TRUE(player.beforeFrame(*engine, error)) << error;
        engine->runFrame(kFrame);
    }
    ASSERT_TRUE(StopConditions::holds("Win")) << manager().getGameStateAsString() << " fruit left "
                                              << scene().findGameObjectsWithTag("Fruit").size();
    EXPECT_EQ(manager().wonStars(), 3);
    EXPECT_EQ(scene().findGameObjectsWithTag("Fruit").size(), 0u);
}
}  // namespace
