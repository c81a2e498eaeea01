/*
 * Tests the level selection screen from the files in a levels folder to the pixels drawn. Tests
 * put level files and saved progress in place first, then open the scene, and read back its
 * objects, texts or the colours of a rendered picture.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/LevelSelectionScene.hpp"
#include "shell/levelSelectionManagerScript.hpp"

namespace {
class LevelSelectionSceneTest : public MenuSceneTest {
  protected:
    // A player some way into the game: six levels won, the seventh to play.
    void progress() {
        addLevels(50);
        // Stars for levels 1 to 6, hence the n - 1 below. Level 1 has all three and level 2 has
        // two, which gives the colour test both kinds of finished level.
        const int stars[] = {3, 2, 3, 1, 3, 2};
        for (int n = 1; n <= 6; ++n) {
            SaveAndLoad::SetLevelOpen(n);
            SaveAndLoad::SetLevelFinished(n);
            SaveAndLoad::setLevelAmountOfStars(n, stars[n - 1]);
        }
    }
    // Sums the differences of the three channels, so brightness counts as well as hue: (200, 40,
    // 40) and (40, 200, 40) are 320 apart.
    static int hueDistance(Pixel a, Pixel b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(LevelSelectionSceneTest, TheLevelsAreTheRunOfLevelFilesFromLevelOne) {
    for (const char* name :
         {"Level1.json", "Level2.json", "Level3.json", "Level10.json", "Level1.solution.json",
          "Level1.lose1.json", "Level02.json", "LevelX.json", "Level4.txt", "notes.json"})
        addLevelFile(name);
    const std::vector<int> numbers = LevelSelectionScene::levelNumbers(levels());
    // Ordered by number, not by name, which would put 10 before 2. Leading zeros, other endings
    // and solution files don't count.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 10}));
    EXPECT_EQ(LevelSelectionScene::playableLevels(numbers), 3) << "Level10 lies past the gap";
    // The run has to start at 1, so without Level1 nothing is playable.
    EXPECT_EQ(LevelSelectionScene::playableLevels({2, 3}), 0);

    std::string error;
    EXPECT_TRUE(LevelSelectionScene::levelNumbers(dir / "missing", &error).empty());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    open("LevelSelection");
    EXPECT_EQ(scene().findObjectOfType<levelSelectionManagerScript>()->numberOfLevels, 3);
}

TEST_F(LevelSelectionSceneTest, AnEmptyLevelsFolderSaysSo) {
    open("LevelSelection");
    EXPECT_NE(textOf("LevelsPanel/NoLevels").find("No levels found."), std::string::npos);
    EXPECT_EQ(shown("Page-1"), nullptr);
}

TEST_F(LevelSelectionSceneTest, EachStateOfALevelIsDrawnInItsOwnColour) {
    progress();
    open("LevelSelection");
    setEnergy(24);
    frames(20);
    SurfacePtr shot = render("level-selection.png");
    ASSERT_TRUE(shot);
    const Pixel threeStars = faceColour(shot.get(), "Page-1/Level 1");
    const Pixel finished = faceColour(shot.get(), "Page-1/Level 2");
    const Pixel open = faceColour(shot.get(), "Page-1/Level 7");
    const Pixel locked = faceColour(shot.get(), "Page-1/Level 9");
    for (Pixel p : {threeStars, finished, open})
        EXPECT_GT(p.saturation(), 80) << "a playable level is coloured";
    EXPECT_LT(locked.saturation(), open.saturation() / 2) << "a locked level is grey";
    EXPECT_GT(hueDistance(threeStars, finished), 120);
    EXPECT_GT(hueDistance(finished, open), 120);
    EXPECT_GT(hueDistance(open, threeStars), 120);
}

TEST_F(LevelSelectionSceneTest, TheOutOfEnergyPopUpOffersAVideo) {
    progress();
    open("LevelSelection");
    // The pop-up depends on having no energy, so this is checked before the tap.
    ASSERT_EQ(energy(), 0);
    tap("Page-1/Level 7");
    frames(40);
    SurfacePtr shot = render("no-energy.png");
    ASSERT_TRUE(shot);
    Pixel watch = faceColour(shot.get(), "NoEneregyPopUp/Container/WatchAdBtn");
    EXPECT_GT(watch.g, watch.r + 40) << "the watch button is a green one";
    EXPECT_EQ(textOf("NoEneregyPopUp/Container/WatchAdBtn"), "Watch Ad");
}
}  // namespace
