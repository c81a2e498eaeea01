/*
 * Plays through the out-of-energy pop-up as a player would: taps, the rewarded ad, the claim, and
 * the ways it can end without a reward. SetUp() brings each test to the open pop-up with no energy
 * left. After each step views() sums up the visible parts in one value, which is compared with one
 * of the constants for the expected state. Energy, sound cues and analytics events are checked
 * beside it.
 */
#include <gtest/gtest.h>

#include "economy/NoMoreEnergyScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "shell/levelSelectionManagerScript.hpp"

namespace {
// Object names are spelled as the scene has them, since taps and lookups go by these texts.
constexpr const char* kPopUp = "NoEneregyPopUp";
constexpr const char* kWatch = "NoEneregyPopUp/Container/WatchAdBtn";

// What the pop-up shows, part by part.
struct Views {
    // The constants below fill these flags by position, so a change of order here has to be made
    // there too. `reward` and `error` each stand for several objects.
    bool heading, watch, close, loading, reward, error;
    bool operator==(const Views&) const = default;
};
// Lets gtest print the flags by name when a comparison fails. It has to stay in the namespace of
// Views to be found.
std::ostream& operator<<(std::ostream& out, const Views& v) {
    return out << "{heading " << v.heading << ", watch " << v.watch << ", close " << v.close << ", loading "
               << v.loading << ", reward " << v.reward << ", error " << v.error << "}";
}
constexpr Views kFirst{true, true, true, false, false, false};
constexpr Views kLoading{false, false, false, true, false, false};
// The ad still covers the pop-up here: the reward is already shown, while the loading part stays
// until the ad is closed.
constexpr Views kWatchedToTheEnd{false, false, false, true, true, false};
constexpr Views kClosedAfterReward{false, false, false, false, true, false};
constexpr Views kNoAd{false, false, false, false, false, true};

// The out-of-energy pop-up of level selection, opened by a tap on level 1 with no energy left.
class NoMoreEnergyScriptTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        addLevels(3);
        // Both entries are set before the scene opens: the first keeps the meter from being
        // filled, so it starts at 0, and the second opens level 1, so that the tap meets the lack
        // of energy. If an assertion here fails, gtest does not run the test body.
        SaveAndLoad::SetIsNewPlayer(1);
        SaveAndLoad::SetLevelOpen(1);
        open("LevelSelection");
        ASSERT_EQ(energy(), 0);
        tap("Level 1");
        frame();
        ASSERT_NE(shown(kPopUp), nullptr);
    }

    // Also false when the pop-up itself is hidden, since the lookup finds only what is shown.
    bool part(const std::string& name) {
        return shown(std::string(kPopUp) + "/Container/" + name) != nullptr;
    }
    Views views() {
        // The parts are looked up one by one, so a reward or an error shown by halves fails here
        // instead of being taken for a whole one.
        const bool reward = part("RewardTitle"), claim = part("ClaimBtn"), image = part("RewardImage");
        EXPECT_TRUE(reward == claim && claim == image) << "the reward's parts show together";
        const bool error = part("ErrorTitle");
        EXPECT_EQ(error, part("ErrorCloseBtn")) << "the error's parts show together";
        return {part("NoEnergyTitle"), part("WatchAdBtn"), part("Close"), part("Loading"), reward, error};
    }
    // The watch button, shown or not.
    Button& watchButton() { return *scene().findObjectOfType<NoMoreEnergyScript>()->watchAdBtn; }
    // The argument true includes inactive children, so the label can be read while the button is
    // hidden.
    std::string watchLabel() { return watchButton().gameObject().getComponentInChildren<Text>(true)->text; }
    bool adShowing() { return shown("RewardedVideo") != nullptr; }
    void waitForTheAd() {
        // Ends as soon as the ad shows, after 120 frames at the latest. The fatal assertion after
        // it leaves only this helper; the calling test goes on.
        for (int i = 0; i < 120 && !adShowing(); ++i) frame();
        ASSERT_TRUE(adShowing()) << "the ad never came";
    }
    // Kept by the level selection manager, not by the pop-up; a claim has to clear it as well as
    // close the window.
    bool ownerFlag() { return scene().findObjectOfType<levelSelectionManagerScript>()->showNoEneregyPopUp; }
};

TEST_F(NoMoreEnergyScriptTest, AnAdWatchedToTheEndEarnsOneEnergyToClaim) {
    EXPECT_EQ(views(), kFirst);
    tap(kWatch);
    EXPECT_EQ(views(), kLoading);
    // Locked from the first tap on, so a second request cannot start while the ad loads.
    EXPECT_FALSE(watchButton().interactable);
    EXPECT_EQ(watchLabel(), "Loading...");
    EXPECT_EQ(eventCount("WatchAdClicked"), 1);
    EXPECT_GE(cueCount("ButtonClick"), 1);

    waitForTheAd();
    EXPECT_EQ(views(), kLoading) << "the pop-up waits under the ad";
    // The extra tenth of a second carries the run past the end of the video and not just up to it.
    seconds(AdNetwork::kVideoSeconds + 0.1);
    EXPECT_EQ(views(), kWatchedToTheEnd);
    EXPECT_EQ(textOf("RewardedVideo/Countdown/Text"), "Reward earned!");

    tap("RewardedVideo/CloseBtn");
    frame();
    EXPECT_FALSE(adShowing());
    EXPECT_EQ(views(), kClosedAfterReward);
    // The button is reset although it is hidden in this state, so it is ready when the pop-up
    // comes back to its first view.
    EXPECT_EQ(watchLabel(), "Watch Ad");
    EXPECT_TRUE(watchButton().interactable);

    tap("NoEneregyPopUp/Container/ClaimBtn");
    frame();
    EXPECT_EQ(energy(), 1);
    EXPECT_EQ(cueCount("Claim"), 1);
    EXPECT_FALSE(ownerFlag());
    EXPECT_EQ(shown(kPopUp), nullptr);
}

TEST_F(NoMoreEnergyScriptTest, AnAdClosedEarlyEarnsNothingAndAnotherCanBeWatched) {
    tap(kWatch);
    waitForTheAd();
    // Well short of the whole video, so closing it now must bring back the first view without a
    // reward.
    seconds(3.0);
    tap("RewardedVideo/CloseBtn");
    frame();
    EXPECT_EQ(views(), kFirst);
    EXPECT_EQ(watchLabel(), "Watch Ad");
    EXPECT_TRUE(watchButton().interactable);
    EXPECT_EQ(energy(), 0);

    tap(kWatch);
    EXPECT_EQ(views(), kLoading);
    waitForTheAd();
    seconds(AdNetwork::kVideoSeconds + 0.1);
    EXPECT_EQ(views(), kWatchedToTheEnd) << "the second ad rewards once, as the first would have";
}

// `why` names the test, `setting` is stored under "adNetwork", and `connected` is what the
// connectivity check answers.
struct NoAd {
    const char* why;
    const char* setting;
    bool connected;
};
class NoAdTest : public NoMoreEnergyScriptTest, public ::testing::WithParamInterface<NoAd> {};

TEST_P(NoAdTest, TheErrorViewIsAllThereIsAndTheEnergyStaysAsItWas) {
    // Both conditions are set with the pop-up already open, so the ad network has to look at them
    // when the ad is asked for and not when the scene loads.
    settings.set("adNetwork", GetParam().setting);
    const bool connected = GetParam().connected;
    AdNetwork::setConnectivityCheck([connected] { return connected; });
    // The request fails only after the loading time, so the error view is looked for a little past
    // it.
    tap(kWatch);
    seconds(AdNetwork::kLoadSeconds + 0.1);
    EXPECT_FALSE(adShowing());
    EXPECT_EQ(views(), kNoAd);

    tap("NoEneregyPopUp/Container/ErrorCloseBtn");
    frame();
    EXPECT_EQ(shown(kPopUp), nullptr);
    EXPECT_EQ(energy(), 0);
    EXPECT_EQ(eventCount("CloseWatchAdClicked"), 1);
    // Shown again, it is as it was left.
    tap("Level 1");
    frame();
    // Closing does not reset the pop-up: the error view, not the first one, comes back.
    EXPECT_EQ(views(), kNoAd);
}

// gtest accepts only letters, digits and underscores in a test name, so `why` must keep to these
// and differ from row to row.
INSTANTIATE_TEST_SUITE_P(Reasons, NoAdTest,
                         ::testing::Values(NoAd{"noFill", "noFill", true}, NoAd{"offline", "offline", true},
                                           NoAd{"connectivityCheck", "online", false}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(NoMoreEnergyScriptTest, ClosingLeavesTheEnergyAsItIsAndClaimingStopsAtCapacity) {
    tap("NoEneregyPopUp/Container/Close");
    frame();
    EXPECT_EQ(shown(kPopUp), nullptr);
    EXPECT_EQ(cueCount("ExitButtonClick"), 1);
    EXPECT_EQ(energy(), 0);

    // A claim at capacity adds nothing beyond it.
    tap("Level 1");
    frame();
    tap(kWatch);
    waitForTheAd();
    seconds(AdNetwork::kVideoSeconds + 0.1);
    tap("RewardedVideo/CloseBtn");
    frame();
    // The meter is filled between earning the unit and claiming it, so the claim finds 30 of 30
    // and has no room for one more.
    setEnergy(30);
    tap("NoEneregyPopUp/Container/ClaimBtn");
    EXPECT_EQ(energy(), 30);
}
}  // namespace

namespace {
// The ad covers the whole game while it plays, and the reward is a picture of its own.
TEST_F(NoMoreEnergyScriptTest, TheAdPlaysOverEverythingAndTheRewardShines) {
    tap(kWatch);
    waitForTheAd();
    // Counted from the moment the ad appears: six seconds played leave the 9 in the countdown
    // below.
    seconds(6.0);
    SurfacePtr ad = render("rewarded-ad.png");
    ASSERT_TRUE(ad);
    const Pixel top = faceColour(ad.get(), "RewardedVideo/Video");
    EXPECT_GT(top.saturation(), 80) << "a bright video, not the dimmed game";
    EXPECT_EQ(textOf("RewardedVideo/Countdown/Text"), "Reward in 9");

    // A whole video length on top of the six seconds already played, so the ad is over and closing
    // it keeps the reward.
    seconds(AdNetwork::kVideoSeconds);
    tap("RewardedVideo/CloseBtn");
    frames(30);
    SurfacePtr reward = render("no-energy-reward.png");
    ASSERT_TRUE(reward);
    const Pixel claim = faceColour(reward.get(), "NoEneregyPopUp/Container/ClaimBtn");
    // Green must lead red by more than 40 levels, so a grey or yellowish button would fail.
    EXPECT_GT(claim.g, claim.r + 40) << "the claim button is a green one";
}
}  // namespace
