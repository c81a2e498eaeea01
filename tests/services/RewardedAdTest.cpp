#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Time.hpp"
#include "platform/Settings.hpp"
#include "services/AdNetworkStandIn.hpp"
#include "services/RewardBasedVideoAd.hpp"
#include "services/RewardedAd.hpp"
#include "services/RewardedVideoOverlay.hpp"
#include "ui/Text.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiTestScene.hpp"

namespace {
constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000000";

// The ad network's stand-in in a running engine; every notice an ad hears is written down.
class RewardedAdTest : public ::testing::Test {
  protected:
    // The settings are installed before the scene is built, and taken back in TearDown while the
    // object still exists.
    void SetUp() override {
        Settings::install(&settings);
        ui.build([](Scene&) {});
    }
    void TearDown() override { Settings::install(nullptr); }

    // The handlers hold a pointer to the fixture, which outlives the ads the tests create as
    // locals.
    void listen(RewardedAd& ad) {
        ad.OnAdLoaded.add([this] { heard.push_back("loaded"); });
        // The code becomes part of the text, so one comparison checks the notice and its reason
        // together.
        ad.OnAdFailedToLoad.add(
            [this](const AdError& e) { heard.push_back("failed " + std::to_string(e.code)); });
        ad.OnAdOpening.add([this] { heard.push_back("opening"); });
        ad.OnUserEarnedReward.add([this](const AdReward&) { heard.push_back("reward"); });
        ad.OnAdClosed.add([this] { heard.push_back("closed"); });
    }
    // Runs 60 frames for each second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just below a whole number does not lose one.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) ui.frame();
    }
    bool overlayUp() { return ui.scene().find(RewardedVideoOverlay::kObjectName) != nullptr; }
    void closeOverlay() {
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(UiLookup::tap(ui.scene(), "RewardedVideo/CloseBtn"));
        ui.frame();
    }

    Settings settings;
    UiTestScene ui;
    std::vector<std::string> heard;
};

TEST_F(RewardedAdTest, ALoadAnswersInTheFrameLoopAfterTheFetchEvenWhileTheGameIsFrozen) {
    RewardedAd ad(kUnit);
    ad.LoadAd({});
    listen(ad);  // attached after the request, as the game does: nothing is missed
    Time::setTimeScale(0.0f);
    // Stops 0.1 s before the fetch is done; the next 0.2 s end 0.1 s after it.
    seconds(AdNetwork::kLoadSeconds - 0.1);
    EXPECT_TRUE(heard.empty());
    seconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad.IsLoaded());
    // The time scale is global, so it is put back for the tests that follow.
    Time::setTimeScale(1.0f);
}

TEST_F(RewardedAdTest, AWatchedAdRewardsBeforeItCloses) {
    RewardedAd ad(kUnit);
    listen(ad);
    // Showing too early also raises no notice: the list at the end holds a single "opening".
    ad.Show();
    EXPECT_FALSE(overlayUp()) << "nothing to show before it is loaded";
    ad.LoadAd({});
    seconds(AdNetwork::kLoadSeconds + 0.1);
    ad.Show();
    ASSERT_TRUE(overlayUp());
    // One second of video is left, which is what the countdown must read; the 1.1 s below carry it
    // past the end. The overlay then stays up until it is tapped away.
    seconds(AdNetwork::kVideoSeconds - 1.0);
    EXPECT_EQ(ui.scene().find("RewardedVideo/Countdown/Text")->getComponent<Text>()->text, "Reward in 1");
    seconds(1.1);
    closeOverlay();
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(ad.phase(), RewardedAd::Phase::Closed);
}

TEST_F(RewardedAdTest, AnAdClosedBeforeTheEndRewardsNothing) {
    RewardedAd ad(kUnit);
    listen(ad);
    ad.LoadAd({});
    seconds(AdNetwork::kLoadSeconds + 0.1);
    ad.Show();
    seconds(5.0);
    closeOverlay();
    // Runs on for the length of a whole video, so a reward that came late would be caught.
    seconds(AdNetwork::kVideoSeconds);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(RewardedAdTest, LoadsFailForAnUnreachableNetworkNoFillOrAWrongAdUnit) {
    struct Case {
        const char* network;
        const char* unit;
        int code;
    };
    for (const Case& c :
         {Case{"offline", kUnit, AdNetwork::kErrorNetwork}, Case{"noFill", kUnit, AdNetwork::kErrorNoFill},
          Case{"online", "ca-app-pub-123/456", AdNetwork::kErrorInvalidRequest}}) {
        SCOPED_TRACE(c.network);
        settings.set("adNetwork", c.network);
        // The list belongs to the fixture and would otherwise still hold the notice of the case
        // before.
        heard.clear();
        RewardedAd ad(c.unit);
        listen(ad);
        ad.LoadAd({});
        seconds(AdNetwork::kLoadSeconds + 0.1);
        EXPECT_EQ(heard, (std::vector<std::string>{"failed " + std::to_string(c.code)}));
        EXPECT_FALSE(ad.IsLoaded());
    }
}

TEST_F(RewardedAdTest, TheConnectivityCheckOverridesTheSettingWhenItSaysOffline) {
    AdNetwork::setConnectivityCheck([] { return false; });
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::Offline);
    // A check that says online does not decide the matter; the setting still does.
    AdNetwork::setConnectivityCheck([] { return true; });
    settings.set("adNetwork", "noFill");
    EXPECT_EQ(AdNetwork::availability(), AdNetwork::Availability::NoFill);
}

TEST_F(RewardedAdTest, AnAdLetGoOfHearsNothingMoreAndAHandlerMayReplaceItsOwnAd) {
    {
        // The ad is destroyed at the end of this block with its load still under way, so the
        // answer finds nobody to tell.
        RewardedAd ad(kUnit);
        listen(ad);
        ad.LoadAd({});
    }
    seconds(AdNetwork::kLoadSeconds + 0.1);
    EXPECT_TRUE(heard.empty());

    // The game makes a fresh ad from inside the closed notice of the old one.
    auto ad = std::make_unique<RewardedAd>(kUnit);
    ad->OnAdLoaded.add([&] { ad->Show(); });
    // The assignment destroys the old ad, and with it the event that is calling this handler, so
    // raising the event must survive the loss of its owner.
    ad->OnAdClosed.add([&] { ad = std::make_unique<RewardedAd>(kUnit); });
    ad->LoadAd({});
    seconds(AdNetwork::kLoadSeconds + 0.1);
    closeOverlay();
    ASSERT_NE(ad, nullptr);
    // The old ad would be in the closed phase; Idle shows that the pointer holds the new one.
    EXPECT_EQ(ad->phase(), RewardedAd::Phase::Idle);
}

TEST_F(RewardedAdTest, NoticesPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    AdNetworkStandIn* network = AdNetworkStandIn::ensure();
    ASSERT_NE(network, nullptr);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    // Needs no lock: the posted functions run in ui.frame() on this thread, after the other one
    // has been joined.
    bool allOnMain = true;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i)
            network->post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == main;
            });
    });
    sdk.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame loop takes them";
    ui.frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(RewardedAdTest, TheSharedVideoObjectPassesItsNoticesOn) {
    // One shared object serves all callers, so the ad unit is passed with each load and not at
    // construction.
    RewardBasedVideoAd& shared = RewardBasedVideoAd::Instance();
    shared.OnAdLoaded.add([&] {
        heard.push_back("loaded");
        shared.Show();
    });
    shared.OnAdRewarded.add([&](const AdReward&) { heard.push_back("rewarded"); });
    shared.OnAdClosed.add([&] { heard.push_back("closed"); });
    shared.LoadAd({}, kUnit);
    // The loaded handler starts the video by itself, so one run covers fetch and playback, with
    // 0.2 s to spare.
    seconds(AdNetwork::kLoadSeconds + AdNetwork::kVideoSeconds + 0.2);
    closeOverlay();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
}

TEST(AdNetworkIds, TheIdentifierFormsOfTheNetwork) {
    EXPECT_TRUE(AdNetwork::isAppId("ca-app-pub-1234567890123456~1234567890"));
    EXPECT_TRUE(AdNetwork::isAdUnitId("ca-app-pub-1234567890123456/1234567890"));
    // Each entry breaks the form in one way: a slash for the tilde, 15 digits before it, 11 after
    // it, another prefix, a letter among the digits, or nothing at all.
    for (const char* wrong :
         {"ca-app-pub-1234567890123456/1234567890", "ca-app-pub-123456789012345~1234567890",
          "ca-app-pub-1234567890123456~12345678901", "xx-app-pub-1234567890123456~1234567890",
          "ca-app-pub-123456789012345a~1234567890", ""})
        EXPECT_FALSE(AdNetwork::isAppId(wrong)) << wrong;
    EXPECT_FALSE(AdNetwork::isAdUnitId("ca-app-pub-1234567890123456~1234567890"));
}
}  // namespace
