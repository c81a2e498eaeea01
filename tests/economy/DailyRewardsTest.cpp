/*
 * Runs the daily calendar in a real engine scene over stored entries and a device clock the tests
 * move, then checks which day is offered, what a claim credits and what is stored. A scene test
 * begins with start(), passes time with away(), and goes on to a later run with restartAfter(),
 * which builds a new engine over the same store. Results are read from the calendar's fields,
 * PlayerPrefs, SaveAndLoad and the recorded sound cues. The tests at the end need no scene: they
 * call the time formatting and parsing functions directly.
 */
#include <gtest/gtest.h>

#include "CapturedLog.hpp"
#include "StoredGameTest.hpp"
#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/DailyRewards.hpp"
#include "economy/RoundTripTime.hpp"
#include "economy/VimtideManager.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/SoundCue.hpp"

using namespace std::chrono;

namespace {
// In seconds, the unit that away() and restartAfter() take.
constexpr int64_t kDay = 24 * 3600;

// The unit text decides what a claim credits; the picture plays no part in what these tests check.
Reward row(const std::string& unit, int amount, IconKind picture = IconKind::Coin) {
    return {unit, amount, UiTheme::icon(picture, Palette::Gold)};
}

// The calendar in a scene of the menu's stage, with a table of five days and the device clock the
// test moves: away() sends the game to the background, moves the clock and brings it back, as a
// player does (and as a headless script does with pause, clock, resume).
class DailyRewardsTest : public StoredGameTest {
  protected:
    // The base class goes first, because the engine used below comes from it. The scene is only
    // registered here: its builder reads `table` when the scene loads, so a test may still change
    // the table before start() or restartAfter().
    void SetUp() override {
        StoredGameTest::SetUp();
        SoundCue::setObserver([this](const std::string& cue) { cues.push_back(cue); });
        engine->scenes().add("Calendar", [this](Scene& scene) {
            SceneStage::addScreenStage(scene);
            DailyRewards::addTo(scene, table);
        });
    }
    // The observer holds a pointer to this fixture, so it is replaced before the fixture goes
    // away.
    void TearDown() override {
        SoundCue::setObserver({});
        StoredGameTest::TearDown();
    }

    // Opens the scene, runs its first frame, and puts the calendar's clock back on the device's
    // whole second (the frame moved it on by 1/60 s), so that claims fall on whole seconds.
    DailyRewards& start() {
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(engine->loadSceneNow("Calendar"));
        frame();
        away(0);
        return *DailyRewards::instance();
    }
    void frame() { engine->runFrame(Time::fixedDeltaTime); }
    // The clock moves while the game is paused, so the calendar meets the whole jump at the
    // resume. Negative seconds set the clock back.
    void away(int64_t seconds) {
        engine->sendApplicationPause(true);
        clock->advance(seconds);
        engine->sendApplicationPause(false);
    }
    // A fresh run of the game over the same stored entries, `seconds` later.
    DailyRewards& restartAfter(int64_t seconds) {
        // The old engine ends before the clock moves, so nothing of the earlier run sees the jump.
        // References returned by an earlier start() must not be used after this line.
        engine.reset();
        clock->advance(seconds);
        engine = std::make_unique<Engine>();
        // Tables and scenes are registered with one engine, so the new one needs them all again
        // before start() can load "Calendar".
        GameTables::install(*engine);
        SceneCatalog::registerAll(engine->scenes(), levels().string());
        engine->scenes().add("Calendar", [this](Scene& scene) {
            SceneStage::addScreenStage(scene);
            DailyRewards::addTo(scene, table);
        });
        return start();
    }

    // Day n is row n - 1. Day 4 has a unit that credits nothing, and day 5 is the last, after
    // which the walk begins again.
    std::vector<Reward> table{row("Coins", 100), row("Energy", 5, IconKind::Lightning),
                              row("Hammer", 5, IconKind::Hammer), row("Gems", 3, IconKind::Star),
                              row("Coins", 250, IconKind::Gift)};
    std::vector<std::string> cues;
};

TEST_F(DailyRewardsTest, TheFirstStartOffersDayOneAndAClaimCreditsItOnceAndIsStored) {
    DailyRewards& calendar = start();
    EXPECT_TRUE(calendar.isInitialized);
    EXPECT_EQ(calendar.availableReward, 1);
    std::vector<int> claimed;
    calendar.onClaimPrize.add([&claimed](int day) { claimed.push_back(day); });

    calendar.ClaimPrize();
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 100);
    EXPECT_EQ(claimed, std::vector<int>{1});
    EXPECT_EQ(cues, std::vector<std::string>{"ClaimReward"});
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), "2023-11-14T22:13:20.0000000Z");
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("DebugTime", -1), 0);
    EXPECT_EQ(calendar.availableReward, 0);
    // Exactly 24 hours, with no fraction, because start() has put the calendar back on a whole
    // second before the claim.
    EXPECT_EQ(calendar.GetTimeDifference(), hours{24});

    // availableReward is 0 by now, so this claim must credit nothing, call no listener and leave
    // an error in the log.
    CapturedLog log;
    calendar.ClaimPrize();
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 100);
    EXPECT_EQ(claimed.size(), 1u);
    EXPECT_NE(log.text().find("Error! The player is trying to claim the same reward twice."),
              std::string::npos);
}

TEST_F(DailyRewardsTest, EachNextDayComesAfter24HoursWalksTheTableAndStartsAgainAfterTheLastRow) {
    DailyRewards& calendar = start();
    // Close enough to the capacity of 30 that the 5 units of day 2 would overshoot it: 28 + 5 is
    // 33.
    VimtideManager::Add(TimeValue::energy, 28);
    calendar.ClaimPrize();  // day 1: 100 coins

    // 86,340 seconds here and 60 more below make exactly 86,400, so the next day is due at 24
    // hours sharp and not a second later.
    away(kDay - 60);
    EXPECT_EQ(calendar.availableReward, 0) << "a minute short of a day";
    away(60);
    ASSERT_EQ(calendar.availableReward, 2);
    calendar.ClaimPrize();  // day 2: 5 energy, held at the capacity
    EXPECT_EQ(VimtideManager::GetAmount(TimeValue::energy), 30);

    // Coming back an hour late, 25 hours after the claim, does not break the walk.
    away(kDay + 3600);
    ASSERT_EQ(calendar.availableReward, 3);
    calendar.ClaimPrize();  // day 3: a "Hammer" day of 5 gives one hammer
    EXPECT_EQ(SaveAndLoad::getAmountOfHammers(), 1);

    away(kDay);
    ASSERT_EQ(calendar.availableReward, 4);
    calendar.ClaimPrize();  // day 4: a unit the game does not know gives nothing, but counts
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward"), 4);

    // 172,799 seconds still continue the walk, while the 50 hours in the next test start it again.
    away(2 * kDay - 1);
    ASSERT_EQ(calendar.availableReward, 5) << "47:59:59 later is still the next day";
    calendar.ClaimPrize();
    // 100 from day 1 and 250 from day 5; the days between added no coins.
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 350);

    away(kDay);
    EXPECT_EQ(calendar.availableReward, 1) << "after the last row, day 1";
    // lastReward drops to 0 at the resume, before anything is claimed, so the day on offer is
    // again lastReward + 1.
    EXPECT_EQ(calendar.lastReward, 0);
}

TEST_F(DailyRewardsTest, AGapOfTwoDaysStartsAgainAtDayOneAndAClockSetBackGrantsNothing) {
    DailyRewards& calendar = start();
    calendar.ClaimPrize();
    away(kDay);
    calendar.ClaimPrize();
    away(kDay);
    calendar.ClaimPrize();
    EXPECT_EQ(calendar.lastReward, 3);

    // Two hours past two days: day 4 would have been next, but the walk falls back to day 1.
    away(50 * 3600);
    EXPECT_EQ(calendar.availableReward, 1);
    EXPECT_EQ(calendar.lastReward, 0);
    calendar.ClaimPrize();

    away(-10 * 3600);
    EXPECT_EQ(calendar.availableReward, 0);
    // The steps add up. With the 10 hours above, the clock stands 24, 48, 96 and at last 816 hours
    // before the claim, so a check on the size of the gap alone would take these for a day waited
    // or a broken streak.
    for (const int64_t back : {-14, -24, -48, -24 * 30}) {
        SCOPED_TRACE(back);
        away(back * 3600);
        EXPECT_EQ(calendar.availableReward, 0) << "a clock set back is no time waited";
        EXPECT_EQ(calendar.lastReward, 1) << "nor does it break the streak";
    }
}

// The new engine starts with no calendar of its own, so the day and the moment of the claim can
// come only from the stored entries.
TEST_F(DailyRewardsTest, TheStoredClaimCarriesOverToTheNextRunOfTheGame) {
    start().ClaimPrize();
    DailyRewards& later = restartAfter(kDay + 5);
    EXPECT_EQ(later.lastReward, 1);
    EXPECT_EQ(later.availableReward, 2);
    later.ClaimPrize();
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward"), 2);

    // An hour after the claim of day 2. `later` ended with its engine in this call.
    DailyRewards& tooSoon = restartAfter(3600);
    EXPECT_EQ(tooSoon.availableReward, 0);
}

// The clock stands at 2023-11-14T22:13:20 in each case. A claim at 21:00:00 the day before is
// 25:13:20 old, so a stored day 2 leads to day 3, while days 99 and -4 lead to day 1. In the last
// case the claim is 0 seconds old and the 25-hour offset alone makes day 3 due.
TEST_F(DailyRewardsTest, ADamagedStoreStartsTheCalendarAgainInsteadOfFailing) {
    const struct {
        std::string lastTime;
        int lastReward;
        int debugHours;
        // Both the day to be offered and the value LastReward must hold once that day is claimed.
        int available;
    } cases[] = {
        {"yesterday", 2, 0, 1},
        {"2023-11-13T21:00:00.0000000Z", 99, 0, 1},  // a day the table does not have
        {"2023-11-13T21:00:00.0000000Z", -4, 0, 1},
        {"2023-11-13T21:00:00.0000000Z", 2, 1'000'000'000, 3},  // an offset past all reason: ignored
        {"2023-11-14T22:13:20.0000000Z", 2, 25, 3},             // a test offset of 25 hours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastTime + " day " + std::to_string(c.lastReward));
        // Written before the restart, because the new calendar reads them as it starts. Each case
        // overwrites what the claim of the case before it stored.
        PlayerPrefs::SetString("LastRewardTime", c.lastTime);
        PlayerPrefs::SetInt("LastReward", c.lastReward);
        PlayerPrefs::SetInt("DebugTime", c.debugHours);
        DailyRewards& calendar = restartAfter(0);
        EXPECT_EQ(calendar.availableReward, c.available);
        calendar.ClaimPrize();
        EXPECT_EQ(PlayerPrefs::GetInt("LastReward"), c.available);
    }

    // The builder reads the emptied table at the next load. Three days have passed, so only the
    // lack of rows holds the offer back, and the refused claim leaves LastReward at the 3 of the
    // last case.
    table.clear();
    DailyRewards& empty = restartAfter(kDay * 3);
    EXPECT_EQ(empty.availableReward, 0) << "a calendar without days offers nothing";
    empty.ClaimPrize();
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward"), 3);
}

TEST_F(DailyRewardsTest, OneCalendarLivesAcrossScenes) {
    DailyRewards& first = start();
    first.ClaimPrize();
    // Loading the scene again runs its builder, and so DailyRewards::addTo(), a second time. The
    // first calendar must survive the change of scene and remain the only one, with its claim
    // still counted.
    ASSERT_TRUE(engine->loadSceneNow("Calendar"));
    frame();
    EXPECT_EQ(DailyRewards::instance(), &first);
    EXPECT_EQ(engine->scene().findObjectsOfType<DailyRewards>().size(), 1u);
    EXPECT_EQ(first.availableReward, 0);
}

TEST(RoundTripTimeTest, TheClaimMomentIsWrittenAndReadInTheRoundTripFormat) {
    const DateTime t0{seconds{1'700'000'000}};
    EXPECT_EQ(RoundTripTime::format(t0), "2023-11-14T22:13:20.0000000Z");
    // The microseconds 234567 are written as seven digits, 2345670.
    EXPECT_EQ(RoundTripTime::format(t0 + microseconds{1'234'567}), "2023-11-14T22:13:21.2345670Z");
    EXPECT_EQ(RoundTripTime::format(RoundTripTime::MinValue()), "0001-01-01T00:00:00.0000000Z");

    // Text without a zone is read as UTC, and an offset is taken off: 00:13:20+02:00 on the 15th
    // is 22:13:20 on the 14th. A seventh fraction digit is dropped, not rounded. A date that does
    // not exist, hour 24, a point with no digits after it, or text after the zone gives no moment
    // at all.
    const struct {
        std::string text;
        std::optional<DateTime> moment;
    } texts[] = {
        {"2023-11-14T22:13:20.0000000Z", t0},
        {"2023-11-14T22:13:21.2345678Z", t0 + microseconds{1'234'567}},
        {"2023-11-14T22:13:20.5Z", t0 + milliseconds{500}},
        {"2023-11-14T22:13:20", t0},
        {"2023-11-15T00:13:20.0000000+02:00", t0},
        {"2023-11-14T21:13:20-01:00", t0},
        {"2024-02-29T00:00:00Z", DateTime{sys_days{year{2024} / 2 / 29}}},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2023-11-14 22:13:20Z", std::nullopt},
        {"2023-11-14T24:00:00Z", std::nullopt},
        {"2023-11-14T22:13:20.Z", std::nullopt},
        {"2023-11-14T22:13:20Zjunk", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& t : texts) EXPECT_EQ(RoundTripTime::parse(t.text), t.moment) << t.text;
}

// Where the standard durations are 32 bits wide (WebAssembly), a day of year 9999 in minutes
// overflows unless the parts are widened first; the clamp then sends every moment to a wrong year.
TEST(RoundTripTimeTest, MomentsAreSummedWideEvenFromNarrowParts) {
    using Days32 = duration<int32_t, days::period>;
    // Durations forced to 32 bits bring the narrow case to every platform. This is day 2,932,896,
    // or 4,223,370,240 minutes, and an int32_t ends at 2,147,483,647.
    const sys_time<Days32> lastDay{Days32{sys_days{year{9999} / December / 31}.time_since_epoch().count()}};
    const DateTime last = RoundTripTime::at(lastDay, duration<int32_t, hours::period>{23},
                                            duration<int32_t, minutes::period>{59}, duration<int32_t>{59});
    EXPECT_EQ(RoundTripTime::format(last), "9999-12-31T23:59:59.0000000Z");
    // Checked on the count itself as well, so an error shared with format() cannot hide.
    EXPECT_EQ(last.time_since_epoch(), sys_days{year{10000} / 1 / 1}.time_since_epoch() - seconds{1});

    const DateTime now{seconds{1'799'000'000}};
    EXPECT_EQ(RoundTripTime::format(now), "2027-01-03T18:13:20.0000000Z");
    // 9000 years of 365 days lead past the year 11000, which four digits cannot hold.
    EXPECT_EQ(RoundTripTime::format(now + hours{24 * 365 * 9000}), "9999-12-31T23:59:59.0000000Z")
        << "past the last moment the text is clamped to it";
    EXPECT_EQ(RoundTripTime::parse("9999-12-31T23:59:59Z"), last);
}

// Parts of a second are cut off, so 59.999 seconds show as 59. Hours are not split into days: 34
// hours stay 34.
TEST(DailyRewardsCoreTest, TheTimeLeftIsShownAsHoursMinutesAndSeconds) {
    EXPECT_EQ(DailyRewards::GetFormattedTime(seconds{60}), "00:01:00");
    EXPECT_EQ(DailyRewards::GetFormattedTime(hours{24} - seconds{1}), "23:59:59");
    EXPECT_EQ(DailyRewards::GetFormattedTime(milliseconds{59'999}), "00:00:59");
    EXPECT_EQ(DailyRewards::GetFormattedTime(hours{24}), "24:00:00") << "a whole day is not shown as nothing";
    EXPECT_EQ(DailyRewards::GetFormattedTime(hours{34}), "34:00:00");
}
}  // namespace
