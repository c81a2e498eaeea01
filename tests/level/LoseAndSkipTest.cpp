#include "LevelTestFixture.hpp"
#include "platform/SaveAndLoad.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

namespace {
using State = LevelManagerScript::GameState;

class LoseAndSkipTest : public LevelTest {
  protected:
    // Opens level n, loses it and waits for the lose screen.
    void loseLevel(int n = 4) {
        writeLevel(n, "RescueDuck");
        open(n);
        startPlaying();
        manager().Lose();
        // 60 frames are one second of game time, the longest the lose screen may take.
        ASSERT_TRUE(runUntil([&] { return shown("LoseMenu") != nullptr; }, 60));
    }
};

TEST_F(LoseAndSkipTest, TheSkipBadgeShowsTheHammers) {
    // From 10 up the badge reads "9+"; 10 is the edge and 12 lies past it. With no hammer the
    // button is disabled and the hammer faded to alpha 0.2. Level 4 is written, opened and lost
    // afresh for each count.
    struct Case {
        int hammers;
        const char* label;
        bool interactable;
        float alpha;
    } cases[] = {{12, "9+", true, 1.0f}, {10, "9+", true, 1.0f}, {3, "3", true, 1.0f}, {0, "0", false, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hammers);
        SaveAndLoad::setAmountOfHammers(c.hammers);
        loseLevel();
        GameObject* skip = shown("LoseMenu/Container/SkipBtn");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->transform().find("Badge/AmountLabel")->gameObject().getComponent<Text>()->text,
                  c.label);
        EXPECT_EQ(skip->getComponent<Button>()->interactable, c.interactable);
        Image* hammer = skip->transform().find("Hammer")->gameObject().getComponent<Image>();
        EXPECT_FLOAT_EQ(hammer->color.a, c.alpha);
        EXPECT_FLOAT_EQ(hammer->color.r, 1.0f) << "the hammer keeps its colour";
    }
}

TEST_F(LoseAndSkipTest, SkippingSpendsAHammerKeepsEarlierStarsAndGoesToLevelSelection) {
    SaveAndLoad::setAmountOfHammers(2);
    // Two stars from an earlier play: a skip marks the level finished but must leave this number
    // alone.
    SaveAndLoad::setLevelAmountOfStars(4, 2);
    loseLevel(4);
    ASSERT_TRUE(tap("LoseMenu/Container/SkipBtn"));
    EXPECT_EQ(shown("SkipLevelMenu"), nullptr);
    frames(1);
    ASSERT_NE(shown("SkipLevelMenu"), nullptr);

    ASSERT_TRUE(tap("SkipLevelMenu/Container/Yes"));
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 1);
    EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(4), 2);
    EXPECT_TRUE(SaveAndLoad::GetIsLevelFinished(4));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(2);
    EXPECT_EQ(scene().name(), "LevelSelection");
    ASSERT_EQ(events("LevelSkip").size(), 1u);
    EXPECT_EQ(std::get<int>(events("LevelSkip")[0].params.at("Level")), 4);
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), 0) << "a skip costs no energy";
}

TEST_F(LoseAndSkipTest, CloseAndNoReturnToTheLoseScreen) {
    SaveAndLoad::setAmountOfHammers(1);
    loseLevel();
    // Both ways out are tried on the same lose screen, so the second pass also shows that the skip
    // menu can be opened again.
    for (const char* button : {"Close", "No"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tap("LoseMenu/Container/SkipBtn"));
        frames(1);
        ASSERT_TRUE(tap(std::string("SkipLevelMenu/Container/") + button));
        frames(1);
        EXPECT_EQ(shown("SkipLevelMenu"), nullptr);
        EXPECT_NE(shown("LoseMenu"), nullptr);
    }
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 1);
    EXPECT_TRUE(events("LevelSkip").empty());
}

TEST_F(LoseAndSkipTest, YesWithoutAHammerSkipsNothing) {
    loseLevel();
    // With 0 hammers the skip button is disabled, so the menu is opened through the manager's flag
    // to reach Yes.
    manager().showSkipLevelPopUp = true;
    frames(1);
    ASSERT_TRUE(tap("SkipLevelMenu/Container/Yes"));
    frames(2);
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 0);
    EXPECT_FALSE(SaveAndLoad::GetIsLevelFinished(4));
    EXPECT_EQ(scene().name(), "Level4");
    EXPECT_EQ(shown("SkipLevelMenu"), nullptr);
}

TEST_F(LoseAndSkipTest, LoseScreenRestartAndMainMenu) {
    loseLevel();
    EXPECT_EQ(scene().find("LoseMenu/Container/levelLabel")->getComponent<Text>()->text, "Level: 4");
    ASSERT_TRUE(tap("LoseMenu/Container/RestartBtn"));
    frames(1);
    EXPECT_NE(shown("NoEneregyPopUp"), nullptr) << "no energy";
    // The world keeps running behind the lose screen, unlike the pause screen, where a refused
    // restart leaves the time scale at 0.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(tap("NoEneregyPopUp/Container/Close"));
    ASSERT_TRUE(tap("LoseMenu/Container/MainMenuBtn"));
    frames(2);
    EXPECT_EQ(scene().name(), "MainMenu");
    auto lose = events("LoseMenu");
    // The refused restart is counted too, so there are two events; the parameter name tells the
    // button and its value the scene.
    ASSERT_EQ(lose.size(), 2u);
    EXPECT_EQ(std::get<std::string>(lose[0].params.at("clickedRestart")), "Level4");
    EXPECT_EQ(std::get<std::string>(lose[1].params.at("clickedMainMenu")), "Level4");
}

TEST_F(LoseAndSkipTest, PauseScreenButtons) {
    writeLevel(2, "RescueGirl");
    open(2);
    startPlaying();
    manager().Pause();
    frames(30);
    ASSERT_TRUE(tap("PauseMenu/Container/RestartBtn"));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "refused for want of energy: the paused world stays still";
    ASSERT_EQ(events("PauseMenu").size(), 1u);
    EXPECT_EQ(std::get<std::string>(events("PauseMenu")[0].params.at("clickedRestart")), "Level2");
    frames(1);
    EXPECT_TRUE(manager().showNoEneregyPopUp);

    // Clearing the flag stands in for the pop-up's Close button.
    manager().showNoEneregyPopUp = false;
    ASSERT_TRUE(tap("PauseMenu/Container/GoToMainMenuBtn"));
    frames(2);
    EXPECT_EQ(scene().name(), "MainMenu");
}
}  // namespace
