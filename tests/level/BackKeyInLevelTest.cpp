#include "LevelTestFixture.hpp"
#include "platform/SaveAndLoad.hpp"
#include "services/ShareSheet.hpp"
#include "ui/BackKey.hpp"
#include "ui/UiLookup.hpp"

namespace {
using State = LevelManagerScript::GameState;

// The back key in a level: the top-most open thing answers, and the level is never left paused
// while the world runs, nor played with a pop-up open.
class BackKeyInLevelTest : public LevelTest {
  protected:
    // Back pressed in the next frame (and let go after it).
    void back() {
        engine->input().keyDown(BackKey::kKeyName);
        frames(1);
        engine->input().keyUp(BackKey::kKeyName);
    }
    // A finger on the element at `path`, lifted in the next frame together with a back press.
    void releaseWithBack(const std::string& path) {
        std::optional<Vec2> at = UiLookup::screenPointOf(scene(), path);
        ASSERT_TRUE(at) << path;
        engine->input().pointerDown(*at);
        frames(1);
        engine->input().pointerUp(*at);
        back();
    }
    // The world moves exactly while the level is played.
    void expectConsistent() {
        const bool playing = manager().currentGameState == State::Playing;
        EXPECT_EQ(Time::timeScale(), playing ? 1.0f : 0.0f) << manager().getGameStateAsString();
    }
};

TEST_F(BackKeyInLevelTest, BackAsTheNoticeClosesNeverLeavesAPausedLevelRunning) {
    writeLevel(1, "RescueGirl");
    // The tap and back in the same frame, and back on each frame while the notice leaves.
    for (int late = 0; late <= 3; ++late) {
        SCOPED_TRACE(late);
        open(1);
        cues.clear();
        if (late == 0) {
            releaseWithBack("LevelNotice/CloseBtn");
        } else {
            ASSERT_TRUE(tap("LevelNotice/CloseBtn"));
            for (int i = 1; i < late; ++i) frames(1);
            back();
        }
        frames(3);
        EXPECT_EQ(manager().currentGameState, State::Playing) << "the leaving notice holds the key";
        expectConsistent();
        EXPECT_EQ(cueCount("ButtonClick"), 1) << "the notice closed once";
    }
    frames(40);
    ASSERT_EQ(shown("LevelNotice"), nullptr);
    back();
    EXPECT_EQ(manager().currentGameState, State::Pause);
    expectConsistent();
    frames(30);
    back();
    EXPECT_EQ(manager().currentGameState, State::Playing);
    expectConsistent();
}

TEST_F(BackKeyInLevelTest, BackOnTheNoticeStartsPlayLikeItsButton) {
    writeLevel(1, "RescueGirl");
    open(1);
    back();
    EXPECT_EQ(manager().currentGameState, State::Playing);
    frames(2);
    expectConsistent();
}

TEST_F(BackKeyInLevelTest, BackClosesTheNoEnergyPopUpBeforeItResumes) {
    writeLevel(1, "RescueGirl");
    open(1);
    startPlaying();
    frames(40);
    setEnergy(0);
    back();
    ASSERT_EQ(manager().currentGameState, State::Pause);
    frames(30);
    // Restart refused and back in the same frame: the pop-up is wanted but not shown yet.
    ASSERT_TRUE(tap("PauseMenu/Container/RestartBtn"));
    ASSERT_TRUE(manager().showNoEneregyPopUp);
    back();
    EXPECT_FALSE(manager().showNoEneregyPopUp) << "back closed the pop-up";
    EXPECT_EQ(manager().currentGameState, State::Pause) << "and did not resume under it";
    expectConsistent();

    ASSERT_TRUE(tap("PauseMenu/Container/RestartBtn"));
    frames(2);
    ASSERT_NE(shown("NoEneregyPopUp"), nullptr);
    back();
    frames(1);
    EXPECT_EQ(shown("NoEneregyPopUp"), nullptr);
    EXPECT_EQ(manager().currentGameState, State::Pause);
    expectConsistent();
    back();
    EXPECT_EQ(manager().currentGameState, State::Playing);
    expectConsistent();
}

TEST_F(BackKeyInLevelTest, BackDoesNothingDuringTheWinCountdown) {
    writeLevel(1, "RescueGirl");
    open(1);
    startPlaying();
    manager().EnemyGotHit();
    for (int i = 0; i < 20; ++i) back();
    EXPECT_EQ(manager().currentGameState, State::Playing);
    EXPECT_EQ(cueCount("Woosh1"), 0);
    ASSERT_TRUE(runUntil([&] { return manager().currentGameState == State::Win; }, 400));
    back();
    EXPECT_EQ(manager().currentGameState, State::Win) << "nothing to pause on the win screen";
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(BackKeyInLevelTest, BackClosesThePopUpsOverTheEndScreens) {
    SaveAndLoad::setAmountOfHammers(1);
    writeLevel(1, "RescueGirl");
    open(1);
    startPlaying();
    frames(40);  // the notice has left
    manager().Lose();
    ASSERT_TRUE(runUntil([&] { return shown("LoseMenu") != nullptr; }, 60));
    ASSERT_TRUE(tap("LoseMenu/Container/SkipBtn"));
    frames(1);
    ASSERT_NE(shown("SkipLevelMenu"), nullptr);
    back();
    frames(1);
    EXPECT_EQ(shown("SkipLevelMenu"), nullptr);
    EXPECT_NE(shown("LoseMenu"), nullptr);
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 1);

    std::string result;
    open(1);
    startPlaying();
    manager().Win();
    frames(1);
    ShareSheet()
        .SetText("hi")
        .SetCallback([&result](const std::string& r, const std::string&) { result = r; })
        .Share();
    frames(1);
    ASSERT_NE(shown(ShareSheet::kDialogName), nullptr);
    back();
    frames(1);
    EXPECT_EQ(result, "Dismissed");
    EXPECT_EQ(shown(ShareSheet::kDialogName), nullptr);
    EXPECT_NE(shown("WinMenu"), nullptr);
}
}  // namespace

namespace {
TEST_F(BackKeyInLevelTest, TheKeyRPlaysTheLevelAgainFromItsStart) {
    writeLevel(1, "GetFruits", 30, 20, 10, {fruitAt(-2, 0), fruitAt(2, 0)});
    open(1);
    startPlaying();
    frames(60);
    ASSERT_GT(manager().timer, 0.5f);
    engine->input().keyDown("R");
    frames(2);
    engine->input().keyUp("R");
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_EQ(manager().currentGameState, State::PrePlay) << "a fresh attempt, behind its notice";
    EXPECT_EQ(manager().timer, 0.0f);
}
}  // namespace
