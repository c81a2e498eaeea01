#include "LevelTestFixture.hpp"
#include "level/WinMenuScript.hpp"
#include "level/Window_Confetti.hpp"
#include "level/topBarScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "services/ShareSheet.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

namespace {
using State = LevelManagerScript::GameState;

class WinMenuTest : public LevelTest {
  protected:
    // Plays level n and wins it at once with the given finishing time.
    void winLevel(int n, float time, const char* type = "RescueGirl", float one = 30, float two = 20,
                  float three = 10) {
        writeLevel(n, type, one, two, three);
        open(n);
        startPlaying();
        // Set right before Win, after startPlaying has run its frames, so that no frame time is
        // added to the value under test.
        manager().timer = time;
        manager().Win();
        frames(1);
        ASSERT_NE(shown("WinMenu"), nullptr);
    }
    std::string label(const std::string& path) { return scene().find(path)->getComponent<Text>()->text; }
};

TEST_F(WinMenuTest, TheStarRuleCountsAThresholdAsWithinIt) {
    // A time equal to a threshold still earns its star: 10 gives three, 10.01 two. The win screen
    // and the top bar are both asked, and the two must agree.
    struct Case {
        float time;
        int stars;
    } cases[] = {{0.0f, 3},   {10.0f, 3}, {10.01f, 2}, {20.0f, 2},
                 {20.01f, 1}, {30.0f, 1}, {30.01f, 0}, {600.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(WinMenuScript::calcAmountOfStarToShow(30, 20, 10, c.time), c.stars) << c.time;
        EXPECT_EQ(topBarScript::calcAmountOfStarToShow(30, 20, 10, c.time), c.stars) << c.time;
    }
}

TEST_F(WinMenuTest, AWinExactlyAtTheThreeStarTimeEarnsThreeStars) {
    winLevel(1, 10.0f);
    EXPECT_EQ(manager().wonStars(), 3);
    EXPECT_EQ(SaveAndLoad::getLevelAmountOfStars(1), 3);
}

TEST_F(WinMenuTest, TheScoreRule) {
    // The score is level * 100 minus the seconds, cut to a whole number and not below 0: 1200 -
    // 35.6 = 1164.4 gives 1164, 7999.5 gives 7999, and 500 - 600 = -100 gives 0.
    struct Case {
        float level, time;
        int score;
    } cases[] = {{12, 35.6f, 1164}, {5, 600.0f, 0}, {1, 0.0f, 100}, {80, 0.5f, 7999}, {3, 50.0f, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(WinMenuScript::scoreFor(c.level, c.time), c.score) << c.level << " " << c.time;
}

TEST_F(WinMenuTest, TheScreenShowsScoreBestScoreAndTheNewMarker) {
    winLevel(12, 35.6f);
    EXPECT_EQ(label("WinMenu/Container/Score"), "Score: 1164");
    EXPECT_EQ(label("WinMenu/Container/BestScore"), "Best Score: 1164");
    EXPECT_EQ(label("WinMenu/Container/LevelNumber"), "Level: 12");
    EXPECT_NE(shown("WinMenu/Container/BestScore/new"), nullptr);
    EXPECT_EQ(SaveAndLoad::getScore(12), 1164);
}

TEST_F(WinMenuTest, ALowerOrEqualScoreKeepsTheBestAndShowsNoMarker) {
    winLevel(3, 0.0f);  // 300
    EXPECT_NE(shown("WinMenu/Container/BestScore/new"), nullptr);
    // The 250 lies under the stored 300 and the second 300 equals it; a score has to be higher to
    // count as new.
    for (float time : {50.0f, 0.0f}) {  // 250, then 300 again
        SCOPED_TRACE(time);
        winLevel(3, time);
        EXPECT_EQ(label("WinMenu/Container/BestScore"), "Best Score: 300");
        EXPECT_EQ(shown("WinMenu/Container/BestScore/new"), nullptr);
    }
    EXPECT_EQ(SaveAndLoad::getScore(3), 300);
}

TEST_F(WinMenuTest, AFirstWinScoringZeroStoresNothing) {
    winLevel(5, 600.0f);
    EXPECT_EQ(label("WinMenu/Container/Score"), "Score: 0");
    EXPECT_EQ(shown("WinMenu/Container/BestScore/new"), nullptr);
    // 500 - 600 is below 0 and scores 0, so no best score is written and the key stays absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("score5"));
    EXPECT_TRUE(SaveAndLoad::GetIsLevelFinished(5)) << "a win counts as finished even with no star";
}

TEST_F(WinMenuTest, StarsAppearHalfASecondApartAndConfettiFallsWhileTheWorldIsFrozen) {
    winLevel(1, 15.0f);  // two stars
    ASSERT_EQ(Time::timeScale(), 0.0f);
    const std::string row = "WinMenu/Container/StarsContainer/";
    // An unearned star is shown too, with the sprite starOff, so being shown and being lit are
    // checked apart.
    auto lit = [&](int i) {
        return scene().find(row + "Star" + std::to_string(i))->getComponent<Image>()->sprite.name;
    };
    EXPECT_NE(shown(row + "Star1"), nullptr);
    EXPECT_EQ(shown(row + "Star2"), nullptr);
    EXPECT_EQ(lit(1), "starOn");
    // 30 frames are 0.5 s, one reveal step, and it elapses although the time scale is 0.
    frames(30);
    EXPECT_NE(shown(row + "Star2"), nullptr);
    EXPECT_EQ(lit(2), "starOn");
    EXPECT_EQ(shown(row + "Star3"), nullptr);
    frames(30);
    EXPECT_EQ(lit(3), "starOff");
    std::vector<std::string> reveal;
    for (const auto& c : cues)
        if (c.starts_with("star") || c == "nostar") reveal.push_back(c);
    EXPECT_EQ(reveal, (std::vector<std::string>{"star1", "star2", "nostar"}));

    Window_Confetti* confetti = scene().findObjectOfType<Window_Confetti>();
    ASSERT_NE(confetti, nullptr);
    // winLevel's frame and the two runs of 30 make 61 frames; at the slower pace of one piece in
    // four that is 15.
    EXPECT_GE(confetti->confettiList.size(), 15u) << "a piece every third or fourth frame";
    const Window_Confetti::Confetti& piece = confetti->confettiList.front();
    float before = piece.anchoredPosition.y;
    frames(1);
    EXPECT_LT(confetti->confettiList.front().anchoredPosition.y, before);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(WinMenuTest, ConfettiFallsBehindTheWinCardNotOverIt) {
    winLevel(1, 5.0f);
    const auto& children = scene().find("WinMenu")->transform().children();
    auto indexOf = [&](const std::string& name) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject().name() == name) return static_cast<int>(i);
        return -1;
    };
    // indexOf gives -1 for a missing child, which would pass the comparison below, so it is ruled
    // out first.
    ASSERT_GE(indexOf("Confetti"), 0);
    EXPECT_LT(indexOf("Confetti"), indexOf("Container")) << "drawn first, so under the card";
}

TEST_F(WinMenuTest, ConfettiPiecesLeaveAtTheBottomEdge) {
    winLevel(1, 5.0f);
    Window_Confetti* confetti = scene().findObjectOfType<Window_Confetti>();
    engine->random().reseed(7);
    // A shower 200 px high: the slowest piece (0.5 px a frame) crosses it in 400 frames.
    RectTransform* area = confetti->getComponent<RectTransform>();
    // With both anchors on one point the size delta is the area's whole size, and the limits below
    // are half of it: 100 up and down, 200 to the sides.
    area->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    area->setSizeDelta({400.0f, 200.0f});
    // Pieces made for the old size go first. Their objects are destroyed before the list is
    // cleared, because the list is used to reach them.
    for (auto& piece : confetti->confettiList) scene().destroy(*piece.transform);
    confetti->confettiList.clear();
    frames(450);
    for (const auto& piece : confetti->confettiList) {
        EXPECT_GE(piece.anchoredPosition.y, -100.0f);
        EXPECT_LE(piece.anchoredPosition.y, 100.0f);
        EXPECT_LE(std::abs(piece.anchoredPosition.x), 200.0f);
    }
    size_t alive = scene().find("WinMenu/Confetti")->transform().childCount();
    EXPECT_EQ(alive, confetti->confettiList.size()) << "pieces past the edge are destroyed";
    EXPECT_GT(alive, 20u);
    // Even at one piece in four frames, 450 frames spawn about 112, so fewer than 110 alive means
    // that some have left.
    EXPECT_LT(alive, 110u) << "about 136 were spawned";
}

TEST_F(WinMenuTest, TheShareButtonWorksOncePerWin) {
    winLevel(12, 75.4f);
    ASSERT_TRUE(tap("WinMenu/Container/ShareOnFaceBookBtn"));
    EXPECT_FALSE(tap("WinMenu/Container/ShareOnFaceBookBtn"));
    frames(1);
    EXPECT_EQ(events("clicked Share").size(), 1u);
    ASSERT_TRUE(ShareSheet::lastRequest());
    // 75.4 s reads as 01:15, and 1200 - 75.4 = 1124.6 is cut to 1124. The two spaces before the
    // time are part of the text.
    EXPECT_TRUE(
        ShareSheet::lastRequest()->text.starts_with("I won Level: 12 at  01:15 and my score is 1124,"));
    EXPECT_EQ(ShareSheet::lastRequest()->subject, "Game Name");
}

TEST_F(WinMenuTest, NextLevelSpendsEnergyOrOpensTheNoEnergyPopUp) {
    // Gives level 1 a next level; without it the button would lead to the end of the game.
    writeLevel(2, "RescueGirl");
    winLevel(1, 5.0f);
    setEnergy(0);
    ASSERT_TRUE(tap("WinMenu/Container/NextLevelBtn"));
    frames(1);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_NE(scene().findWithTag("NoEneregyPopUp"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the world stays frozen";
    auto clicked = events("WinMenu");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(std::get<std::string>(clicked[0].params.at("clickedNextLevel")), "Level1");
    EXPECT_EQ(std::get<int>(clicked[0].params.at("currentEnergy")), 0);

    setEnergy(2);
    ASSERT_TRUE(tap("WinMenu/Container/NextLevelBtn"));
    // The energy is taken within the tap, before the scene changes.
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), 1);
    frames(2);
    EXPECT_EQ(scene().name(), "Level2");
}

// The end of the game is no level: reaching it neither needs nor spends energy.
TEST_F(WinMenuTest, NextLevelFromTheLastLevelOpensTheEndOfTheGameForFree) {
    // Just Level1 is written here, so it is the last level. Energy 1 shows that nothing is spent,
    // energy 0 that nothing is needed.
    for (int energy : {1, 0}) {
        SCOPED_TRACE(energy);
        winLevel(1, 5.0f);
        setEnergy(energy);
        ASSERT_TRUE(tap("WinMenu/Container/NextLevelBtn"));
        EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), energy);
        EXPECT_FALSE(manager().showNoEneregyPopUp);
        frames(2);
        EXPECT_EQ(scene().name(), "LevelEndGame");
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    engine->input().keyDown("Escape");
    frames(2);
    engine->input().keyUp("Escape");
    EXPECT_EQ(scene().name(), "MainMenu") << "back leaves the end of the game for the main menu";
    winLevel(1, 5.0f);
    ASSERT_TRUE(tap("WinMenu/Container/NextLevelBtn"));
    frames(2);
    ASSERT_TRUE(tap("BottomMenu/LevelSelectionBtn"));
    frames(2);
    EXPECT_EQ(scene().name(), "LevelSelection");
}

TEST_F(WinMenuTest, RestartAndMainMenuFromTheWinScreen) {
    winLevel(1, 5.0f);
    setEnergy(1);
    // The restart uses up the one energy; the second win and the way to the main menu then work
    // with 0.
    ASSERT_TRUE(tap("WinMenu/Container/RestartBtn"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(2);
    EXPECT_EQ(scene().name(), "Level1");
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), 0);

    winLevel(1, 5.0f);
    ASSERT_TRUE(tap("WinMenu/Container/MainMenuBtn"));
    frames(2);
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_EQ(cueCount("ButtonClick"), 2) << "only the notices' close buttons clicked";
    EXPECT_EQ(events("WinMenu").size(), 2u);
}
}  // namespace
