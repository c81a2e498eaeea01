#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "ScopedEnv.hpp"
#include "ServiceManagerStandIn.hpp"
#include "TempDir.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/UserTimers.hpp"

namespace fs = std::filesystem;

namespace {

using Call = ServiceManagerStandIn::Call;

// 2023-11-14 12:00:00 UTC
constexpr int64_t kNoon = 1'699'963'200;
// In milliseconds, while kNoon is in seconds. Moments for the scheduler are therefore written
// kNoon * 1000 + n * kMinute, and the manual clock is set from kNoon alone.
constexpr int64_t kMinute = 60'000;
const fs::path kProgram = "/opt/ferrowin/bin/ferrowin";

// The returned function holds its own copy of the map, so it stays valid after the argument is
// gone. A name that is not in the map reads as unset and does not fall back to the variables of
// the test process.
UserTimers::Environment environment(std::map<std::string, std::string> variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// A session whose user service manager is played by stand-ins on PATH.
class UserTimersTest : public ::testing::Test {
  protected:
    void SetUp() override { DeviceClock::install(clock); }
    void TearDown() override {
        scheduler.reset();
        DeviceClock::install(nullptr);
    }

    void useTimers() {
        std::string why;
        auto timers = UserTimers::forSession(kProgram, dir / "data", why);
        ASSERT_TRUE(timers) << why;
        scheduler->useUserTimers(std::move(timers));
    }
    // The calls made so far (once they have all run), and forgets them.
    std::vector<Call> calls() {
        // The commands run apart from the calling code, so the record is complete only after this
        // wait. Taking the calls without it could miss some.
        scheduler->userTimers()->waitIdle();
        return manager.takeCalls();
    }
    LocalNotification energyFull(int64_t fireAt) {
        return {1005, "ferrowinMainNoficiationChannel", "Your Energy Is Full!",
                "Come and save Tessin and the Quibbits!", fireAt};
    }
    static Call stop(const std::string& unit) { return ServiceManagerStandIn::stop(unit); }
    // The expected command is built from the id, the time option, the program and the data folder.
    // Title and message have no place in it, so a command carrying them would not compare equal.
    Call timer(int id, const std::string& when) {
        return ServiceManagerStandIn::timer(id, when, kProgram.string(), (dir / "data").string());
    }

    // The order of these members matters: the manager is built from dir, both variables from the
    // manager, and the scheduler from the store. Destruction runs the other way, so the folder
    // goes last.
    TempDir dir;
    ServiceManagerStandIn manager{dir.path()};
    ScopedEnv path{"PATH", (manager.binDir().string() + ":" + std::getenv("PATH")).c_str()};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", manager.runtimeDir().c_str()};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNoon);
    PreferenceStore store{dir / "prefs.db"};
    std::unique_ptr<NotificationScheduler> scheduler =
        std::make_unique<NotificationScheduler>(store, NotificationScheduler::Desktop::Off);
};

TEST_F(UserTimersTest, OnlyASessionWithAUserServiceManagerGetsTimers) {
    const std::string runtimeDir = manager.runtimeDir().string(), bin = manager.binDir().string();
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        fs::path dataDir;
        bool expected;
        const char* why;
    } cases[] = {
        {"a user service manager", {{"XDG_RUNTIME_DIR", runtimeDir}, {"PATH", bin}}, dir / "data", true, ""},
        {"no runtime folder", {{"PATH", bin}}, dir / "data", false, ""},
        {"no service manager in it",
         {{"XDG_RUNTIME_DIR", dir.path().string()}, {"PATH", bin}},
         dir / "data",
         false,
         ""},
        {"no systemd-run",
         {{"XDG_RUNTIME_DIR", runtimeDir}, {"PATH", "/nonexistent"}},
         dir / "data",
         false,
         ""},
        {"a data folder the manager would expand",
         {{"XDG_RUNTIME_DIR", runtimeDir}, {"PATH", bin}},
         dir / "$HOME",
         false,
         "cannot run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // Each case brings its own variables here, which take the place of the ones the fixture
        // has set.
        const bool got =
            UserTimers::forSession(kProgram, c.dataDir, why, environment(c.variables)) != nullptr;
        EXPECT_EQ(got, c.expected);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST_F(UserTimersTest, ScheduleReplaceAndCancelGoToTheServiceManagerWithoutTheTexts) {
    useTimers();
    scheduler->send(energyFull(kNoon * 1000 + 10 * kMinute));
    // Even a first send stops the unit of that id before starting it. Noon plus ten minutes is
    // written as 12:10:00.
    EXPECT_EQ(calls(), (std::vector<Call>{stop("ferrowin-notify-1005"),
                                          timer(1005, "--on-calendar=2023-11-14 12:10:00 UTC")}));

    // Sent again for the same moment (as a window does every frame): nothing more to do.
    scheduler->send(energyFull(kNoon * 1000 + 10 * kMinute + 400));
    // The 400 ms alone would make calendarTime write 12:10:01, yet the scheduler counts both sends
    // as the same moment and leaves the running timer in place.
    EXPECT_TRUE(calls().empty());

    // Moved: the earlier timer goes, a new one comes (to the second, never early).
    clock->set(kNoon + 60);
    scheduler->send(energyFull(kNoon * 1000 + 21 * kMinute + 250));
    // 12:21:00.250 is rounded up to 12:21:01. Rounding down would fire the timer a quarter of a
    // second early.
    EXPECT_EQ(calls(), (std::vector<Call>{stop("ferrowin-notify-1005"),
                                          timer(1005, "--on-calendar=2023-11-14 12:21:01 UTC")}));

    scheduler->cancel(1005);
    EXPECT_EQ(calls(), std::vector<Call>{stop("ferrowin-notify-1005")});
    EXPECT_TRUE(scheduler->pending().empty());

    // Due at once: a calendar time already past would never elapse.
    scheduler->send({1006, "c", "Daily Reward!", "Come and get your Daily Reward!", kNoon * 1000 + 60'000});
    // The clock stands at kNoon + 60, so this notification is due exactly now. It gets a delay of
    // one second instead of a calendar time.
    EXPECT_EQ(calls(), (std::vector<Call>{stop("ferrowin-notify-1006"), timer(1006, "--on-active=1")}));

    scheduler->cancelAllScheduled();
    // One stop with a wildcard covers the timers of all ids, so no command per notification is
    // expected.
    EXPECT_EQ(calls(), std::vector<Call>{stop("ferrowin-notify-*")});
}

TEST_F(UserTimersTest, WhatTheRunningGameShowsItselfLosesItsTimer) {
    useTimers();
    scheduler->send(energyFull(kNoon * 1000 + kMinute));
    // Throws away the commands made by send, so that the check below sees only what showDue
    // caused.
    calls();
    EXPECT_EQ(scheduler->showDue(kNoon * 1000 + kMinute), 1);
    EXPECT_EQ(calls(), std::vector<Call>{stop("ferrowin-notify-1005")});
}

TEST_F(UserTimersTest, AFailingServiceManagerIsReportedAndTheNotificationStaysPending) {
    manager.program("systemd-run", 1, "Failed to connect to bus: No medium found");
    manager.program("systemctl", 5, "Unit ferrowin-notify-2000.timer not loaded.");
    useTimers();
    testing::internal::CaptureStderr();
    scheduler->send(energyFull(kNoon * 1000 + 10 * kMinute));
    scheduler->cancel(2000);  // nothing to stop: systemctl's "not loaded" is not worth a word
    // Waits for the commands while stderr is still captured. A failure is known only once its
    // command has run, so ending the capture earlier could miss the message.
    calls();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("systemd-run failed (exit 1): Failed to connect to bus"), std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("systemctl"), std::string::npos) << errors;
    ASSERT_EQ(scheduler->pending().size(), 1u);
    EXPECT_EQ(scheduler->showDue(kNoon * 1000 + 10 * kMinute), 1) << "the running game still shows it";
}

TEST(UserTimersCalendarTest, MomentsAreWrittenInUtcToTheNextSecond) {
    // A whole second stays as it is, and a single millisecond more moves to the next one. Three
    // days are added as 3 * 24 * 60 minutes and keep the same time of day.
    EXPECT_EQ(UserTimers::calendarTime(kNoon * 1000), "2023-11-14 12:00:00 UTC");
    EXPECT_EQ(UserTimers::calendarTime(kNoon * 1000 + 1), "2023-11-14 12:00:01 UTC");
    EXPECT_EQ(UserTimers::calendarTime(kNoon * 1000 + 3 * 24 * 60 * kMinute), "2023-11-17 12:00:00 UTC");
}

}  // namespace
