/*
 * Opens the main menu, the level selection and a level, and checks that each carries the energy
 * meter and that the "no energy" pop-up is there only where a level can be started. The level is a
 * small JSON file which a test has to write before opening it. The second test then follows the
 * pop-up from an attempted restart without energy to its closing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "MenuSceneFixture.hpp"
#include "economy/EnergyManagerScript.hpp"
#include "economy/NoMoreEnergyScript.hpp"
#include "level/LevelManagerScript.hpp"

namespace {
// The energy screens as each scene carries them.
class EnergyScreensTest : public MenuSceneTest {
  protected:
    void writeLevel(int n) {
        std::ofstream(levels() / ("Level" + std::to_string(n) + ".json"))
            << R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                   "objects": [{"prefab": "Ground", "position": [0, -8.8], "size": [11.8, 2.6]},
                               {"prefab": "TapFruit", "position": [0, -6.85]}]})";
    }
    // Gives nullptr when the scene has no pop-up, so tests check the result before using it.
    NoMoreEnergyScript* popUp() { return scene().findObjectOfType<NoMoreEnergyScript>(true); }
};

TEST_F(EnergyScreensTest, EveryMenuAndLevelHasItsMeterItsManagerAndItsAdController) {
    writeLevel(1);
    for (const char* name : {"MainMenu", "LevelSelection", "Level1"}) {
        SCOPED_TRACE(name);
        open(name);
        EXPECT_NE(scene().findWithTag(EnergyManagerScript::kTag), nullptr);
        EXPECT_NE(scene().findWithTag("vidmint"), nullptr);
        // The labels were found when the scene started (a level keeps them in its hidden pop-up).
        auto* manager = scene().findWithTag(EnergyManagerScript::kTag)->getComponent<EnergyManagerScript>();
        EXPECT_TRUE(manager->CurrentEnergyAmountText);
        EXPECT_TRUE(manager->EnergyTimeLeftText);
    }
    open("MainMenu");
    EXPECT_EQ(popUp(), nullptr) << "the main menu starts no level, so it has no pop-up";
    open("LevelSelection");
    ASSERT_NE(popUp(), nullptr);
    // The flag tells the two uses apart: false in the level selection, true inside a level.
    EXPECT_FALSE(popUp()->isFromLevel);
    open("Level1");
    ASSERT_NE(popUp(), nullptr);
    EXPECT_TRUE(popUp()->isFromLevel);
}

TEST_F(EnergyScreensTest, InALevelThePopUpShowsTheMeterAndClosesThroughTheLevelManager) {
    writeLevel(1);
    open("Level1");
    auto& manager = *scene().findObjectOfType<LevelManagerScript>();
    tap("LevelNotice/CloseBtn");
    setEnergy(0);
    // With the energy at 0, this restart brings up the pop-up. The level notice was closed before
    // it.
    manager.restart();
    frames(30);
    ASSERT_NE(shown("NoEneregyPopUp"), nullptr);
    EXPECT_EQ(textOf("NoEneregyPopUp/Container/EnergyMeter/CurrentEnergy/Amount"), "0/30");
    SurfacePtr shot = render("level-no-energy.png");
    ASSERT_TRUE(shot);
    tap("NoEneregyPopUp/Container/Close");
    EXPECT_FALSE(manager.showNoEneregyPopUp);
    // The tap clears the manager's flag at once, but the pop-up is checked for being gone only
    // after another frame has run.
    frame();
    EXPECT_EQ(shown("NoEneregyPopUp"), nullptr);
}
}  // namespace
