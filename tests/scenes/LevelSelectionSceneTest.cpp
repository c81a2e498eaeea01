#include <gtest/gtest.h>

#include "MenuSceneFixture.hpp"
#include "economy/SaveAndLoad.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {
class LevelSelectionSceneTest : public MenuSceneTest {
  protected:
    Button* levelButton(int n) {
        GameObject* o = engine->scene().find("Level " + std::to_string(n));
        return o ? o->getComponent<Button>() : nullptr;
    }
    std::string label(int n) {
        GameObject* o = engine->scene().find("Level " + std::to_string(n) + "/LevelIndex");
        return o ? o->getComponent<Text>()->text : "<none>";
    }
    int litStars(int n) {
        int lit = 0;
        for (int k = 0; k < 3; ++k)
            if (GameObject* star =
                    engine->scene().find("Level " + std::to_string(n) + "/Stars/Star" + std::to_string(k)))
                lit += star->getComponent<Image>()->sprite.name == "starOn";
        return lit;
    }
    bool noteShown() { return engine->scene().find("NoEnergyNote") != nullptr; }
};

TEST_F(LevelSelectionSceneTest, LevelsAreTheLevelFilesOfTheFolderInNumberOrder) {
    for (const char* name : {"Level10.json", "Level1.solution.json", "Level1.lose1.json", "Level02.json",
                             "LevelX.json", "Level4.txt", "notes.json"})
        addLevelFile(name);
    EXPECT_EQ(LevelSelectionScene::levelNumbers(levels()), (std::vector<int>{1, 2, 3, 10}));

    std::string error;
    EXPECT_TRUE(LevelSelectionScene::levelNumbers(dir / "missing", &error).empty());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(LevelSelectionSceneTest, OpenLevelsShowNumberAndStarsAndAFinishedLevelOpensTheNext) {
    SaveAndLoad::SetLevelOpen(1);
    SaveAndLoad::SetLevelFinished(1);
    SaveAndLoad::setLevelAmountOfStars(1, 2);
    open("LevelSelection");

    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(2)) << "stored as open";
    EXPECT_EQ(label(1), "1");
    EXPECT_EQ(litStars(1), 2);
    EXPECT_TRUE(levelButton(2)->interactable);
    EXPECT_EQ(label(2), "2");
    EXPECT_EQ(litStars(2), 0);
    EXPECT_FALSE(levelButton(3)->interactable);
    EXPECT_EQ(label(3), "");
    EXPECT_NE(engine->scene().find("Level 3/Lock"), nullptr);
    EXPECT_EQ(engine->scene().find("Level 1/Lock"), nullptr);
    EXPECT_FALSE(SaveAndLoad::GetIsLevelOpen(3));
}

TEST_F(LevelSelectionSceneTest, TappingAnOpenLevelSpendsOneEnergyAndLoadsIt) {
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    VimtideManager::Add(TimeValue::energy, 5);
    tap("Level 1");
    EXPECT_EQ(energy(), 4);
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(scenesOver(2), (std::vector<std::string>{"Level1", "Level1"}));
}

TEST_F(LevelSelectionSceneTest, ALockedLevelDoesNothing) {
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    VimtideManager::Add(TimeValue::energy, 5);
    tap("Level 3");
    EXPECT_EQ(scenesOver(3), (std::vector<std::string>(3, "LevelSelection")));
    EXPECT_EQ(energy(), 5);
    EXPECT_FALSE(noteShown());
}

TEST_F(LevelSelectionSceneTest, WithNoEnergyNoLevelLoadsAndANoteShowsForAMoment) {
    SaveAndLoad::SetLevelOpen(1);
    open("LevelSelection");
    ASSERT_EQ(energy(), 0);
    EXPECT_FALSE(noteShown());
    tap("Level 1");
    EXPECT_EQ(scenesOver(3), (std::vector<std::string>(3, "LevelSelection")));
    EXPECT_EQ(energy(), 0);
    EXPECT_TRUE(noteShown());
    for (int i = 0; i < 3 * 60; ++i) frame();
    EXPECT_FALSE(noteShown());
}

TEST_F(LevelSelectionSceneTest, TheHomeButtonAndEscapeLeadBackToTheMainMenu) {
    for (bool byKey : {false, true}) {
        open("LevelSelection");
        if (byKey) {
            engine->input().keyDown("Escape");
            frame();
            engine->input().keyUp("Escape");
        } else {
            tap("HomeBtn");
        }
        EXPECT_EQ(sceneName(), "LoadingScene") << (byKey ? "Escape" : "home button");
        EXPECT_EQ(scenesOver(1), (std::vector<std::string>{"MainMenu"}));
    }
}

TEST_F(LevelSelectionSceneTest, OpenLevelsAreDrawnInColourAndLockedOnesGrey) {
    for (int n = 4; n <= 24; ++n) addLevelFile("Level" + std::to_string(n) + ".json");
    const int stars[] = {3, 2, 3, 1, 0, 2};
    for (int n = 1; n <= 6; ++n) {
        SaveAndLoad::SetLevelOpen(n);
        SaveAndLoad::SetLevelFinished(n);
        SaveAndLoad::setLevelAmountOfStars(n, stars[n - 1]);
    }
    open("LevelSelection");
    SurfacePtr shot = render("levelselection.png");
    ASSERT_TRUE(shot);
    Pixel open = faceColour(shot.get(), "Level 2");
    Pixel locked = faceColour(shot.get(), "Level 9");
    EXPECT_GT(open.saturation(), 80) << "an open level's face is coloured";
    EXPECT_LT(locked.saturation(), open.saturation() / 2) << "a locked level is grey";
}
}  // namespace
