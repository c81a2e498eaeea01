#include <gtest/gtest.h>

#include "MenuSceneFixture.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/StoredCoinAccount.hpp"
#include "platform/SaveAndLoad.hpp"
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
    // Reads the pixel in row 1200, column 10: pitch is the byte length of a row and an RGB pixel
    // takes 3 bytes, so corner[0] is red and corner[2] is blue.
    const auto* corner = static_cast<const uint8_t*>(shot->pixels) + 1200 * shot->pitch + 10 * 3;
    EXPECT_GT(corner[0], corner[2] + 60) << "the backdrop is warm";
}

TEST_F(MainMenuSceneTest, TheMenuMovesWhileIdle) {
    open("MainMenu");
    GameObject* play = shown("PlayBtn");
    std::vector<float> scales;
    // Samples lie 15 frames apart; the check compares two that are half a second apart.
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
    // The key is held for one frame and lifted afterwards, so each call counts as a new press.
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
    // The question has to be raised afresh for each button, since either back or StayBtn takes it
    // away.
    back();
    tap("QuitConfirmPopUp/Container/StayBtn");
    EXPECT_FALSE(asking());
    EXPECT_FALSE(engine->quitRequested());
    back();
    tap("QuitConfirmPopUp/Container/QuitBtn");
    EXPECT_TRUE(engine->quitRequested());
}
}  // namespace

namespace {
// The top bar's counter and the store's balance read the same number at every moment: after a
// reward claimed while the store is closed, and while the store is open over a change.
TEST_F(MainMenuSceneTest, EveryCoinReadOutFollowsTheBalance) {
    open("MainMenu");
    const std::string storeBalance = "StoreWindow/Container/Balance/Amount";
    tap("StoreBtn");
    frame();  // the menu shows the window its flag asks for
    EXPECT_EQ(textOf(storeBalance), "0");
    tap("StoreWindow/Container/CloseBtn");
    frame();

    tap("DailyRewardBtn");
    frame();
    tap("DailyRewardsWindow/Container/ClaimBtn");
    EXPECT_EQ(textOf("MenuTopBar/GoldManager/Amount"), "00050");
    tap("DailyRewardsWindow/RewardPanel/Container/OkBtn");
    tap("DailyRewardsWindow/Container/CloseBtn");
    tap("StoreBtn");
    frame();
    EXPECT_EQ(textOf(storeBalance), "50") << "the store's balance is not the one of its first start";

    // A change made while the store is open (a coin pack, a promo code) shows at once on both.
    CoinAccount::of(scene()).AddCoins(1500);
    EXPECT_EQ(textOf(storeBalance), "1550");
    EXPECT_EQ(textOf("MenuTopBar/GoldManager/Amount"), "01550");
    StoredCoinAccount::shared().UseCoins(50);
    EXPECT_EQ(textOf(storeBalance), "1500") << "a change through the stored balance is announced too";
    EXPECT_EQ(textOf("MenuTopBar/GoldManager/Amount"), "01500");
}
}  // namespace

namespace {
// The daily button calls for attention (badge and wiggle) exactly while a reward waits.
TEST_F(MainMenuSceneTest, TheDailyButtonsBadgeAndWiggleShowOnlyWhileARewardWaits) {
    open("MainMenu");  // the calendar opened by itself and was closed without claiming
    auto* wiggle = shown("DailyRewardBtn")->getComponent<IdleMotion>();
    EXPECT_TRUE(shown("DailyRewardBtn/Badge"));
    EXPECT_TRUE(wiggle->enabled());

    tap("DailyRewardBtn");
    frame();
    tap("DailyRewardsWindow/Container/ClaimBtn");
    tap("DailyRewardsWindow/RewardPanel/Container/OkBtn");
    tap("DailyRewardsWindow/Container/CloseBtn");
    EXPECT_FALSE(shown("DailyRewardBtn/Badge")) << "nothing to claim for a day";
    EXPECT_FALSE(wiggle->enabled());

    engine->sendApplicationPause(true);
    clock->advance(24 * 3600 + 5);
    engine->sendApplicationPause(false);
    frame();
    EXPECT_TRUE(shown("DailyRewardBtn/Badge")) << "the next day is due";
    EXPECT_TRUE(wiggle->enabled());
}
}  // namespace
