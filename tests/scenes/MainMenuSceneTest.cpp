#include <gtest/gtest.h>

#include "MenuSceneFixture.hpp"
#include "economy/SaveAndLoad.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/QuitConfirmPopUp.hpp"

namespace {
using MainMenuSceneTest = MenuSceneTest;

std::string energyReadout(Scene& scene) {
    GameObject* label = scene.find("MenuTopBar/Energy/Track/Amount");
    return label ? label->getComponent<Text>()->text : "<none>";
}

TEST_F(MainMenuSceneTest, TheFirstStartFillsTheEnergyOnceAndOpensLevelOne) {
    ASSERT_TRUE(SaveAndLoad::GetIsNewPlayer());
    open("MainMenu");
    const int capacity = VimtideManager::GetMaxAmount(TimeValue::energy);
    EXPECT_EQ(capacity, 30);
    EXPECT_EQ(energy(), capacity);
    EXPECT_FALSE(SaveAndLoad::GetIsNewPlayer());
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(1));
    EXPECT_EQ(energyReadout(engine->scene()), "30/30");

    // Coming back to the menu is not a first start: what was spent stays spent.
    ASSERT_TRUE(VimtideManager::Use(TimeValue::energy, 4));
    open("LevelSelection");
    open("MainMenu");
    frame();
    EXPECT_EQ(energy(), capacity - 4);
    EXPECT_EQ(energyReadout(engine->scene()), "26/30");
}

TEST_F(MainMenuSceneTest, AReturningPlayerAlwaysHasLevelOneOpenButNoFreeEnergy) {
    SaveAndLoad::SetIsNewPlayer(1);
    open("MainMenu");
    EXPECT_TRUE(SaveAndLoad::GetIsLevelOpen(1));
    EXPECT_EQ(energy(), 0);
}

TEST_F(MainMenuSceneTest, PlayLeadsToLevelSelectionThroughTheLoadingScene) {
    open("MainMenu");
    tap("PlayBtn");
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(scenesOver(2), (std::vector<std::string>{"LevelSelection", "LevelSelection"}));
}

TEST_F(MainMenuSceneTest, BackAsksBeforeQuittingAndBackAgainStays) {
    open("MainMenu");
    auto back = [this] {
        engine->input().keyDown(BackKey::kKeyName);
        frame();
        engine->input().keyUp(BackKey::kKeyName);
    };
    auto asking = [this] { return engine->scene().find(QuitConfirmPopUp::kName) != nullptr; };
    EXPECT_FALSE(asking());
    back();
    ASSERT_TRUE(asking());
    back();
    EXPECT_FALSE(asking()) << "back on the question closes it";
    back();
    tap("QuitConfirmPopUp/Container/StayBtn");
    EXPECT_FALSE(asking());
    EXPECT_FALSE(engine->quitRequested());
    back();
    tap("QuitConfirmPopUp/Container/QuitBtn");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuSceneTest, TheMenuIsDrawnWithAGreenPlayButtonOverTheWarmBackdrop) {
    open("MainMenu");
    SurfacePtr shot = render("mainmenu.png");
    ASSERT_TRUE(shot);
    Pixel play = faceColour(shot.get(), "PlayBtn");
    EXPECT_GT(play.g, play.r + 40) << "the play button's face is green";
    EXPECT_GT(play.g, play.b + 40);
    const auto* corner = static_cast<const uint8_t*>(shot->pixels) + 1900 * shot->pitch + 10 * 3;
    EXPECT_GT(corner[0], corner[2] + 60) << "the backdrop is warm";
}
}  // namespace
