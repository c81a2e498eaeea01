// The win countdown and a character whose fate is still open: no "Level Complete!" over a
// drowning heroine or in the moment between a death and the loss.
#include "CharacterTestFixture.hpp"
#include "characters/GirlFigure.hpp"
#include "characters/GirlScript.hpp"

namespace {
using State = LevelManagerScript::GameState;

class WinWhileInDangerTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        play({at("Girl", 0, kFloor)});
        frames(10);
        manager().EnemyGotHit();  // the goal is met: the five-second countdown runs
    }
    GirlScript& girl() { return the<GirlScript>(); }
    GameObject& waterOnFace() {
        Vec2 head = girl().transform().position() + Vec2{0.45f, GirlFigure::kHeadCentre};
        return drop(STATES::WATER, head, true);
    }
    static constexpr int kCountDownFrames = 5 * 60;
};

TEST_F(WinWhileInDangerTest, AnOrdinaryCountdownEndsInTheWinAfterFiveSeconds) {
    frames(kCountDownFrames - 2);
    EXPECT_TRUE(manager().isCountingDown);
    frames(4);
    EXPECT_EQ(manager().currentGameState, State::Win);
    EXPECT_EQ(events("LevelWin").size(), 1u);
}

TEST_F(WinWhileInDangerTest, TheCountdownHoldsWhileSheDrownsAndEndsInTheLossWhenSheDies) {
    frames(3 * 60);
    waterOnFace();  // she would drown at 7 s; the countdown ended at 5 s before
    frames(kCountDownFrames - 3 * 60 + 30);
    EXPECT_EQ(manager().currentGameState, State::Playing);
    EXPECT_TRUE(manager().isCountingDown) << "held at its last second";
    EXPECT_FLOAT_EQ(manager().timeLeftForWinCountDown, 0.0f);
    ASSERT_TRUE(runUntil([&] { return manager().currentGameState == State::Lost; }, 4 * 60));
    EXPECT_TRUE(girl().isDead);
    EXPECT_TRUE(events("LevelWin").empty());
    EXPECT_EQ(cueCount("Win"), 0);
}

TEST_F(WinWhileInDangerTest, TheCountdownHoldsWhileSheDrownsAndEndsInTheWinOnceHerFaceIsDry) {
    frames(3 * 60);
    GameObject& water = waterOnFace();
    frames(kCountDownFrames - 3 * 60 + 30);
    EXPECT_EQ(manager().currentGameState, State::Playing);
    water.transform().setPosition({-4.5f, 6.0f});
    ASSERT_TRUE(runUntil([&] { return manager().currentGameState == State::Win; }, 10));
    EXPECT_FALSE(girl().isDead);
    EXPECT_EQ(events("LevelWin").size(), 1u);
}

TEST_F(WinWhileInDangerTest, ADeathJustBeforeTheEndIsALossNotAWin) {
    frames(kCountDownFrames - 6);
    manager().Lose();  // a death: the state turns Lost 0.3 s later, after the countdown's end
    frames(30);
    EXPECT_EQ(manager().currentGameState, State::Lost);
    EXPECT_TRUE(events("LevelWin").empty());
    EXPECT_EQ(cueCount("Win"), 0);
    manager().Win();
    EXPECT_EQ(manager().currentGameState, State::Lost) << "Win does nothing once a loss is on its way";
}
}  // namespace
