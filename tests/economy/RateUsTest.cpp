/*
 * Walks the rating window by tapping its buttons and checks which page shows, what is paid and
 * whether the offer is over. Five stars lead through the store page to a claim worth 50 coins,
 * fewer lead to a thank-you page without coins, and closing early also ends the offer. The saved
 * flag behind `offerEnded` outlasts the pages, so it is checked apart from what is visible.
 */
#include <gtest/gtest.h>

#include "EconomyScreenFixture.hpp"
#include "economy/RateUsScript.hpp"
#include "economy/RateUsWindowScript.hpp"
#include "platform/DesktopLauncher.hpp"
#include "platform/Settings.hpp"
#include "scenes/RateUsWindow.hpp"
#include "ui/Button.hpp"

namespace {
class RateUsTest : public EconomyScreenTest {
  protected:
    void SetUp() override {
        EconomyScreenTest::SetUp();
        // The last request is static and survives from test to test. Without this, a store page
        // opened earlier would break the check that four stars open nothing.
        DesktopLauncher::clearLastRequest();
    }
    RateUsWindowScript& openRateUs() {
        openWindow(RateUsWindow::build);
        return *window().getComponent<RateUsWindowScript>();
    }
    bool page(const std::string& name) { return shown("RateUsWindow/Container/" + name); }
    std::vector<std::string> starFaces() {
        std::vector<std::string> faces;
        for (int i = 1; i <= 5; ++i)
            faces.push_back(component<Image>("Screen1/Stars/Star" + std::to_string(i)).sprite.name);
        return faces;
    }
    // The flag is read inverted: the getter returns true while the offer still stands, whatever
    // its name suggests.
    bool offerEnded() { return !SaveAndLoad::GetIsUserSeenRateUsPopUp(); }
};

TEST_F(RateUsTest, FiveStarsLeadToTheStorePageAndAClaimGivesFiftyCoinsOnce) {
    RateUsWindowScript& rateUs = openRateUs();
    EXPECT_TRUE(page("Screen1"));
    EXPECT_FALSE(page("Screen2") || page("Screen3") || page("ScreenBadRate"));
    tap("Screen1/Stars/Star5");
    EXPECT_EQ(rateUs.numberOfStarsUserClicked, 5);
    tap("Screen1/RateBtn");
    EXPECT_FALSE(page("Screen1"));
    ASSERT_TRUE(page("Screen2"));

    // Emptied before the tap, so the exact comparison below covers the sound of this tap alone.
    cues.clear();
    tap("Screen2/RateOnStoreBtn");
    EXPECT_EQ(DesktopLauncher::lastRequest(), Settings::get().storePageUrl());
    EXPECT_EQ(cues, std::vector<std::string>{"ButtonClick"});
    ASSERT_TRUE(page("Screen3"));
    EXPECT_FALSE(offerEnded()) << "the offer ends when the window closes";

    cues.clear();
    tap("Screen3/ClaimBtn");
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(cues, std::vector<std::string>{"BuySuccessful"});
    EXPECT_TRUE(offerEnded());
    EXPECT_FALSE(window().activeSelf());
    // The window is hidden by now, so the handler is called directly; the claim itself has to
    // refuse a second payment.
    rateUs.clickedClaim();  // a second tap that slipped through
    EXPECT_EQ(coins(), 50);
}

TEST_F(RateUsTest, FewerStarsLeadToThanksAndNoCoins) {
    RateUsWindowScript& rateUs = openRateUs();
    EXPECT_EQ(starFaces(), std::vector<std::string>(5, "starOn")) << "five stars until one is chosen";
    tap("Screen1/Stars/Star4");
    EXPECT_EQ(starFaces(), (std::vector<std::string>{"starOn", "starOn", "starOn", "starOn", "starOff"}));
    EXPECT_EQ(rateUs.numberOfStarsUserClicked, 4);
    tap("Screen1/RateBtn");
    ASSERT_TRUE(page("ScreenBadRate"));
    EXPECT_FALSE(page("Screen2"));
    tap("ScreenBadRate/OkBtn");
    EXPECT_TRUE(offerEnded());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(DesktopLauncher::lastRequest());
}

TEST_F(RateUsTest, RatingWithoutChoosingCountsAsFiveStars) {
    openRateUs();
    tap("Screen1/RateBtn");
    EXPECT_TRUE(page("Screen2"));
}

TEST_F(RateUsTest, ClosingEarlyEndsTheOfferAndTellsTheMenu) {
    RateUsWindowScript& rateUs = openRateUs();
    std::vector<bool> told;
    // The callback holds a reference to the local list, so no close may be triggered after this
    // test returns.
    rateUs.setRateUsWindowStatus = [&told](bool status) { told.push_back(status); };
    tap("RateUsWindow/Container/CloseBtn");
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(offerEnded());
    EXPECT_EQ(coins(), 0);
}

TEST_F(RateUsTest, TheRateUsPagesAreDrawnWithTheirStars) {
    openRateUs();
    tap("Screen1/Stars/Star4");
    SurfacePtr shot = render("rate-us.png");
    ASSERT_TRUE(shot);
    Pixel lit = centreColour(shot.get(), "Screen1/Stars/Star3");
    // In gold, red lies far above blue, while in a pale grey the two are close; the margin of 80
    // separates them.
    EXPECT_GT(lit.r, lit.b + 80) << "a chosen star is gold";
    Pixel unlit = centreColour(shot.get(), "Screen1/Stars/Star5");
    EXPECT_LT(unlit.saturation(), lit.saturation()) << "the others are pale";
    // Puts the choice back to five. With four stars still chosen, the rate button would open
    // ScreenBadRate and the store button would be out of reach.
    tap("Screen1/Stars/Star5");
    tap("Screen1/RateBtn");
    tap("Screen2/RateOnStoreBtn");
    for (int i = 0; i < 30; ++i) frame();
    render("rate-us-claim.png");
}
}  // namespace
