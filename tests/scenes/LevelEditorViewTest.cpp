// The editor's view: the play camera's view fitted between the panels, zoomed by the wheel and
// panned by a drag with the middle button.
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "level/LevelTestFixture.hpp"
#include "platform/GameData.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "ui/Button.hpp"

namespace {
class LevelEditorViewTest : public LevelTest {};

TEST_F(LevelEditorViewTest, TheWheelZoomsAndAMiddleDragPans) {
    LevelEditorSession& s = LevelEditorSession::get();
    s.start(GameData::levelsDir() / "Level1.json");
    ASSERT_TRUE(engine->loadSceneNow(LevelEditorScript::kScene));
    frames(1);
    const float fitted = Camera::main()->orthographicSize;
    EXPECT_NEAR(Camera::main()->pixelsPerUnit(), 55.0f, 0.01f)
        << "the 20 units of play fill the 1100 px view";

    engine->input().wheel(1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(s.zoom, 1.25f);
    EXPECT_NEAR(Camera::main()->orthographicSize, fitted / 1.25f, 1e-4f);

    const Vec2 before = Camera::main()->transform().position();
    const float perUnit = Camera::main()->pixelsPerUnit();
    engine->input().middleDrag({perUnit * 2.0f, -perUnit});  // the hand moves 2 units right, 1 up
    frames(2);
    const Vec2 moved = Camera::main()->transform().position() - before;
    EXPECT_NEAR(moved.x, -2.0f, 1e-3f) << "the level follows the hand: the view goes the other way";
    EXPECT_NEAR(moved.y, -1.0f, 1e-3f);
}
// Closing the window with unsaved changes brings up the ask instead; without, it closes.
TEST_F(LevelEditorViewTest, ClosingTheWindowWithUnsavedChangesAsksFirst) {
    LevelEditorSession& s = LevelEditorSession::get();
    s.start(GameData::levelsDir() / "Level1.json");
    ASSERT_TRUE(engine->loadSceneNow(LevelEditorScript::kScene));
    frames(1);
    EXPECT_FALSE(engine->refusesClose());
    std::string problem;
    ASSERT_TRUE(s.model.place("Wall", {0, 0}, problem)) << problem;
    EXPECT_TRUE(engine->refusesClose());
    frames(1);
    EXPECT_NE(engine->scene().find("AskSave/Container/DiscardBtn"), nullptr);
    ASSERT_TRUE(engine->scene().find("AskSave/Container/DiscardBtn")->getComponent<Button>()->press());
    frames(2);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
    EXPECT_FALSE(engine->refusesClose());
}
}  // namespace
