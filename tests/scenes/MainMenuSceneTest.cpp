#include <gtest/gtest.h>

#include "MenuSceneFixture.hpp"
#include "economy/SaveAndLoad.hpp"
#include "scenes/QuitConfirmPopUp.hpp"
#include "shell/IdleMotion.hpp"
#include "ui/BackKey.hpp"

namespace {
using MainMenuSceneTest = MenuSceneTest;

TEST_F(MainMenuSceneTest, TheMenuIsDrawnWithAGreenPlayButtonOverTheWarmBackdropWithItsReadOuts) {
    open("MainMenu");
    frames(30);
    EXPECT_EQ(textOf("MenuTopBar/GoldManager/Amount"), "00000");
    EXPECT_EQ(textOf("MenuTopBar/EnergyMeter/CurrentEnergy/Amount"), "30/30");
    SurfacePtr shot = render("main-menu.png");
    ASSERT_TRUE(shot);
    Pixel play = faceColour(shot.get(), "PlayBtn");
    EXPECT_GT(play.g, play.r + 40) << "the play button's face is green";
    EXPECT_GT(play.g, play.b + 40);
    const auto* corner = static_cast<const uint8_t*>(shot->pixels) + 1200 * shot->pitch + 10 * 3;
    EXPECT_GT(corner[0], corner[2] + 60) << "the backdrop is warm";
}

TEST_F(MainMenuSceneTest, TheMenuMovesWhileIdle) {
    open("MainMenu");
    GameObject* play = shown("PlayBtn");
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        seconds(0.25);
        scales.push_back(play->transform().localScale().x);
    }
    EXPECT_NE(scales[0], scales[2]) << "the play button pulses";
    const float before = shown("Picture")->transform().localPosition().y;
    seconds(0.7);
    EXPECT_NE(shown("Picture")->transform().localPosition().y, before) << "the picture bobs";
    for (IdleMotion* motion : scene().findObjectsOfType<IdleMotion>())
        EXPECT_LE(std::abs(motion->offsetAt(1.234)), std::abs(motion->amplitude) + 1e-6f);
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
}  // namespace
