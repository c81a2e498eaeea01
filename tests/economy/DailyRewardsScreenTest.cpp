#include <gtest/gtest.h>

#include "EconomyScreenFixture.hpp"
#include "economy/DailyRewardUI.hpp"
#include "economy/DailyRewards.hpp"
#include "economy/DailyRewardsInterface.hpp"
#include "platform/PlayerPrefs.hpp"
#include "scenes/DailyRewardsWindow.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "ui/Button.hpp"

namespace {
constexpr int64_t kDay = 24 * 3600;

// The daily-reward window with the game's own table (data/daily-rewards.json).
class DailyRewardsScreenTest : public EconomyScreenTest {
  protected:
    // Passes false so the fixture does not show the window itself. Whether it is active afterwards
    // is therefore the calendar's own doing, which the first test relies on.
    DailyRewardsInterface& openCalendar() {
        openWindow(DailyRewardsWindow::build, false);
        frame();
        return interface();
    }
    DailyRewardsInterface& interface() { return *engine->scene().findObjectOfType<DailyRewardsInterface>(); }
    // The clock moves between pause and resume, so the resume is what brings the calendar's time
    // back to the device's. With 0 seconds it only resynchronises, dropping the fractions that
    // frames have added.
    void away(int64_t seconds) {
        engine->sendApplicationPause(true);
        clock->advance(seconds);
        engine->sendApplicationPause(false);
    }
    // Cell 0 is day 1, so the state of day n is at index n - 1.
    std::vector<DailyRewardState> states() {
        std::vector<DailyRewardState> out;
        for (auto& cell : interface().dailyRewardsUI) out.push_back(cell->state);
        return out;
    }
    std::string dueText() { return interface().textTimeDue->text; }
    // Returns a copy of the pending entry, or nothing when no daily notification is scheduled.
    std::optional<LocalNotification> dailyNotification() {
        for (const LocalNotification& n : notifications->pending())
            if (n.id == NotificationsManagerScript::DAILY_REWARD_NOTIFICATION_ID) return n;
        return std::nullopt;
    }
    // The stored state of a player who claimed days 1 to `day`, the last claim `hoursAgo` ago.
    void claimedBefore(int day, int hoursAgo) {
        PlayerPrefs::SetInt("LastReward", day);
        PlayerPrefs::SetString("LastRewardTime",
                               RoundTripTime::format(DateTime{std::chrono::seconds{T0 - hoursAgo * 3600}}));
    }
};

using S = DailyRewardState;

TEST_F(DailyRewardsScreenTest, TheCalendarOpensByItselfOnceAProcessWithDayOneToClaim) {
    DailyRewardsInterface& calendar = openCalendar();
    EXPECT_TRUE(window().activeSelf()) << "opened when the calendar was set up";
    ASSERT_EQ(calendar.dailyRewardsUI.size(), 7u);
    EXPECT_EQ(states(),
              (std::vector<S>{S::UNCLAIMED_AVAILABLE, S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                              S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE,
                              S::UNCLAIMED_UNAVAILABLE}));
    EXPECT_EQ(calendar.dailyRewardsUI[0]->textDay->text, "Day 1");
    EXPECT_EQ(calendar.dailyRewardsUI[0]->textReward->text, "50");
    EXPECT_TRUE(calendar.buttonClaim->gameObject().activeSelf());
    // The two buttons take turns: claim shows while a reward is available, close once it has been
    // taken.
    EXPECT_FALSE(calendar.buttonClose->gameObject().activeSelf());
    EXPECT_EQ(dueText(), "You can claim your reward!");

    tap("DailyRewardsWindow/Container/CloseBtn");
    EXPECT_FALSE(window().activeSelf());
    EXPECT_EQ(cues.back(), "ExitButtonClick");

    open("Screens");  // the menu again, in the same process
    frame();
    EXPECT_FALSE(window().activeSelf()) << "the calendar was set up before; the menu's button opens it";
}

TEST_F(DailyRewardsScreenTest, ClaimingShowsTheRewardThenCountsDownAndKeepsTheNotificationDue) {
    openCalendar();
    away(0);  // claims on a whole second of the clock
    cues.clear();
    ASSERT_TRUE(interface().buttonClaim->press());
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(cues, std::vector<std::string>{"ClaimReward"});
    ASSERT_TRUE(shown("DailyRewardsWindow/RewardPanel"));
    EXPECT_EQ(textOf("RewardPanel/Container/Text"), "You got 50 Coins!");
    EXPECT_FALSE(interface().buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(interface().buttonClose->gameObject().activeSelf());
    EXPECT_EQ(states()[0], S::CLAIMED);
    EXPECT_TRUE(interface().dailyRewardsUI[0]->claimedMark->activeSelf());

    // Refreshes the text without running a frame, so the full 24:00:00 can still be seen. The next
    // frame takes off a fraction of a second, and since fractions are cut, not rounded, the text
    // drops to 23:59:59.
    interface().CheckTimeDifference();
    EXPECT_EQ(dueText(), "Come back in 24:00:00 for your next reward");
    frame();
    EXPECT_EQ(dueText(), "Come back in 23:59:59 for your next reward");
    std::optional<LocalNotification> due = dailyNotification();
    ASSERT_TRUE(due);
    // The reminder is due one day after the claim at T0. The tolerance of 1000 ms leaves room for
    // the frame already run.
    EXPECT_NEAR(static_cast<double>(due->fireAtMillis), (T0 + kDay) * 1000.0, 1000.0);
    EXPECT_EQ(due->title, "Daily Reward!");

    // A frame later nothing is rewritten for a few milliseconds of difference.
    const int64_t firstFire = due->fireAtMillis;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(dailyNotification()->fireAtMillis, firstFire);

    tap("RewardPanel/Container/OkBtn");
    EXPECT_FALSE(shown("DailyRewardsWindow/RewardPanel"));

    // Claimed at T0; back at T0 + 23:59 (the calendar's clock set from the device again), then at
    // T0 + 24:00.
    away(kDay - 60);
    interface().CheckTimeDifference();
    EXPECT_EQ(dueText(), "Come back in 00:01:00 for your next reward");
    EXPECT_FALSE(interface().buttonClaim->gameObject().activeSelf());
    // 86340 + 60 = 86400 seconds: the next day opens at exactly 24 hours, not after it.
    away(60);
    interface().CheckTimeDifference();
    EXPECT_EQ(dueText(), "You can claim your reward!");
    EXPECT_EQ(states()[1], S::UNCLAIMED_AVAILABLE);
    EXPECT_TRUE(interface().buttonClaim->gameObject().activeSelf());
    ASSERT_TRUE(interface().buttonClaim->press());
    EXPECT_EQ(textOf("RewardPanel/Container/Text"), "You got 10 Energy!");
}

// The window follows the calendar at once when the game comes back from the background and when
// the device clock is moved while it plays: the button, the cells and the text always agree.
TEST_F(DailyRewardsScreenTest, TheWindowRefreshesAfterTheBackgroundAndAfterAClockChange) {
    openCalendar();
    away(0);
    ASSERT_TRUE(interface().buttonClaim->press());
    tap("RewardPanel/Container/OkBtn");
    frame();
    EXPECT_EQ(dueText(), "Come back in 23:59:59 for your next reward");

    away(kDay);  // no frame in between: the resume itself refreshes the window
    EXPECT_EQ(dueText(), "You can claim your reward!");
    EXPECT_TRUE(interface().buttonClaim->gameObject().activeSelf());
    EXPECT_EQ(states()[1], S::UNCLAIMED_AVAILABLE);

    // The clock set back a day while the game plays: nothing is due any more, and the text says
    // how long by this clock, with the claim button gone.
    clock->advance(-kDay);
    frame();
    EXPECT_FALSE(interface().buttonClaim->gameObject().activeSelf());
    EXPECT_EQ(states()[1], S::UNCLAIMED_UNAVAILABLE);
    EXPECT_EQ(dueText().rfind("Come back in 2", 0), 0u) << dueText();
    EXPECT_FALSE(interface().buttonClaim->press());
    EXPECT_EQ(coins(), 50) << "nothing extra for setting the clock back";

    // And forward again past the day: claimable, without waiting for the next resume.
    clock->advance(kDay + 5);
    frame();
    EXPECT_EQ(dueText(), "You can claim your reward!");
    EXPECT_TRUE(interface().buttonClaim->gameObject().activeSelf());
}

TEST_F(DailyRewardsScreenTest, TheCalendarIsDrawnWithClaimedTodayAndLockedDays) {
    // Day 3 claimed 25 hours ago lies between 24 and 48 hours, so day 4 is open and the run of
    // days is not broken. It must come before openCalendar(), which reads the stored entries.
    claimedBefore(3, 25);
    SaveAndLoad::setGoldAmount(0);
    openCalendar();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(states(),
              (std::vector<S>{S::CLAIMED, S::CLAIMED, S::CLAIMED, S::UNCLAIMED_AVAILABLE,
                              S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE, S::UNCLAIMED_UNAVAILABLE}));
    SurfacePtr shot = render("daily-rewards.png");
    ASSERT_TRUE(shot);
    Pixel claim = faceColour(shot.get(), "DailyRewardsWindow/Container/ClaimBtn");
    // Compares channels with a margin of 40 instead of an exact colour, so small changes of shade
    // still pass.
    EXPECT_GT(claim.g, claim.r + 40) << "the claim button is green";

    interface().buttonClaim->press();
    for (int i = 0; i < 30; ++i) frame();
    render("daily-rewards-claimed.png");
}
}  // namespace
