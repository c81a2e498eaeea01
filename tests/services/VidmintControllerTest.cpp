/*
 * Drives the rewarded-ad cycle through real menu scenes: a test writes settings, opens a scene,
 * requests an ad and lets simulated seconds carry it through loading, playing and closing.
 * Settings written before open() are the ones the controller then reports. The controller is
 * looked up again on every call, so the helpers follow whichever scene is open. The last test runs
 * the same cycle from the developer menu, where the outcome shows in a points label.
 */
#include <gtest/gtest.h>

#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "services/RewardedAd.hpp"
#include "services/VidmintController.hpp"
#include "services/vidmint.hpp"

namespace {
class VidmintControllerTest : public MenuSceneTest {
  protected:
    VidmintController& controller() {
        return *scene().findWithTag(VidmintController::kTag)->getComponent<VidmintController>();
    }
    // The watch button's label, whether the pop-up shows or not.
    std::string label() { return controller().btn->gameObject().getComponentInChildren<Text>(true)->text; }
    // Needs a request made just before, because the first wait covers the load. The extra 0.1 s
    // carries each wait past its limit. A failed ASSERT leaves only this helper, so the calling
    // test still runs on.
    void watchToTheEnd() {
        seconds(AdNetwork::kLoadSeconds + 0.1);
        ASSERT_NE(shown("RewardedVideo"), nullptr);
        seconds(AdNetwork::kVideoSeconds + 0.1);
        tap("RewardedVideo/CloseBtn");
        frame();
    }
};

TEST_F(VidmintControllerTest, ItTakesItsIdsFromTheSettingsAndTheWatchButtonOutsideTheMainMenu) {
    settings.set("adAppId", "ca-app-pub-1111111111111111~2222222222");
    settings.set("adUnitId", "ca-app-pub-1111111111111111/3333333333");
    open("MainMenu");
    EXPECT_EQ(controller().idApp, "ca-app-pub-1111111111111111~2222222222");
    EXPECT_EQ(controller().idReward, "ca-app-pub-1111111111111111/3333333333");
    EXPECT_EQ(controller().rewardedAd()->adUnitId(), controller().idReward);
    EXPECT_FALSE(controller().btn) << "the main menu has no watch button";

    addLevels(1);
    open("LevelSelection");
    ASSERT_TRUE(controller().btn);
    EXPECT_EQ(controller().btn->gameObject().tag(), "watchAdBtn");
    EXPECT_EQ(controller().btn->gameObject().name(), "WatchAdBtn");
}

TEST_F(VidmintControllerTest, AClosedAdIsLetGoOfAndAFreshOneWaitsForTheNextRequest) {
    addLevels(1);
    open("LevelSelection");
    // This pointer is used only until the ad closes; after that the controller is asked again, as
    // the old ad has been let go of.
    RewardedAd* first = controller().rewardedAd();
    controller().OnGetMorePointsClicked();
    EXPECT_EQ(first->OnAdClosed.handlerCount(), 1u);
    watchToTheEnd();
    ASSERT_NE(controller().rewardedAd(), nullptr);
    EXPECT_EQ(controller().rewardedAd()->phase(), RewardedAd::Phase::Idle);
    EXPECT_EQ(controller().rewardedAd()->OnAdClosed.handlerCount(), 0u)
        << "nothing attached before a request";
    EXPECT_EQ(label(), "Watch Ad");
}

TEST_F(VidmintControllerTest, AFailedLoadKeepsTheButtonLoadingAndASecondRequestIsHeardOnce) {
    settings.set("adNetwork", "noFill");
    addLevels(1);
    open("LevelSelection");
    controller().OnGetMorePointsClicked();
    seconds(AdNetwork::kLoadSeconds + 0.1);
    EXPECT_EQ(label(), "Loading...");
    EXPECT_FALSE(controller().btn->interactable);
    // Called directly, since the button is not interactable at this point. One handler instead of
    // two shows that repeated requests do not pile up.
    controller().OnGetMorePointsClicked();
    EXPECT_EQ(controller().rewardedAd()->OnAdFailedToLoad.handlerCount(), 1u);
}

TEST_F(VidmintControllerTest, TheOlderComponentInitialisesTheNetworkAndCountsFiftyPointsAnAd) {
    settings.set("developerMenu", "on");
    open("MainMenu");
    EXPECT_TRUE(AdNetwork::isInitialized());
    EXPECT_EQ(AdNetwork::appId(), settings.adAppId());

    // The label's text is itself the count, so 120 plus one ad's 50 must read 170.
    auto& points = *scene().find("DeveloperMenu/Points")->getComponent<Text>();
    points.text = "120";
    tap("DeveloperMenu/MorePointsBtn");
    EXPECT_EQ(textOf("DeveloperMenu/MorePointsBtn"), "Loading...");
    EXPECT_FALSE(buttonAt("DeveloperMenu/MorePointsBtn")->interactable);
    watchToTheEnd();
    EXPECT_EQ(points.text, "170");
    EXPECT_EQ(textOf("DeveloperMenu/MorePointsBtn"), "More Points");
    EXPECT_TRUE(buttonAt("DeveloperMenu/MorePointsBtn")->interactable);

    // A label that is not a count is left as it is; a load that fails gives the button back.
    points.text = "lots";
    tap("DeveloperMenu/MorePointsBtn");
    watchToTheEnd();
    EXPECT_EQ(points.text, "lots");
    // Changed with the scene still open: the very next load already fails by it.
    settings.set("adNetwork", "offline");
    tap("DeveloperMenu/MorePointsBtn");
    seconds(AdNetwork::kLoadSeconds + 0.1);
    EXPECT_EQ(textOf("DeveloperMenu/MorePointsBtn"), "More Points");
}
}  // namespace
