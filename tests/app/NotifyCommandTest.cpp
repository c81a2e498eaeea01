/*
 * Runs the real game binary with `--notify` and checks its exit code, its output, what reached the
 * desktop and what is left pending. The shared state is `prefs.db` in the fixture's temporary
 * folder: `pend()` fills it, the child process is pointed at it by `--data-dir`, and
 * `pendingIds()` reads it back. Each helper opens the store for one call only, so the test holds
 * no store open while the game runs.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "FakeNotificationService.hpp"
#include "PrivateSessionBus.hpp"
#include "TempDir.hpp"
#include "app/RunProcess.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"

namespace fs = std::filesystem;

namespace {

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// What a notification's timer runs while the game is closed: `ferrowin --notify ID`.
class NotifyCommandTest : public ::testing::Test {
  protected:
    void pend(int id, const std::string& title, const std::string& text, int64_t fireAt) {
        PreferenceStore store(dir / "prefs.db");
        NotificationScheduler(store, NotificationScheduler::Desktop::Off)
            .send({id, "ferrowinMainNoficiationChannel", title, text, fireAt});
    }
    std::vector<int> pendingIds() {
        PreferenceStore store(dir / "prefs.db");
        std::vector<int> ids;
        for (const auto& n : NotificationScheduler(store, NotificationScheduler::Desktop::Off).pending())
            ids.push_back(n.id);
        return ids;
    }
    // `env` is shell text put before the command; an empty string leaves the child with the test's
    // own environment.
    ProcessResult notify(int id, const std::string& env) {
        return runGame({"--notify", std::to_string(id), "--data-dir", dir.path().string()}, env);
    }

    TempDir dir;
};

TEST_F(NotifyCommandTest, ShowsTheDueNotificationOnTheDesktopOnceFromTheStore) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.ok()) << bus.error();
    FakeNotificationService desktop(bus.address());
    ASSERT_TRUE(desktop.ok());
    // One second in the past makes 1005 due; 1007 lies 3 * 86,400,000 = 259,200,000 ms ahead, so
    // it stays undue throughout the test.
    pend(1005, "Your Energy Is Full!", "Come and save Tessin and the Quibbits!", nowMillis() - 1000);
    pend(1007, "Long Time No See :(", "We miss you at Ferrowin :(", nowMillis() + 3 * 86'400'000LL);
    const std::string env = "DBUS_SESSION_BUS_ADDRESS=" + bus.address();

    ProcessResult r = notify(1005, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Must stop the test on a mismatch, since the next lines index element 0.
    ASSERT_EQ(desktop.shown().size(), 1u);
    EXPECT_EQ(desktop.shown()[0].app, "Ferrowin");
    EXPECT_EQ(desktop.shown()[0].summary, "Your Energy Is Full!");
    EXPECT_EQ(desktop.shown()[0].body, "Come and save Tessin and the Quibbits!");
    EXPECT_EQ(pendingIds(), std::vector<int>{1007});

    // Its timer again, or one for a notification not yet due: nothing is shown.
    for (int id : {1005, 1007}) {
        // 1005 has left the store and 1007 is still early, yet both end with exit code 0 and the
        // same message.
        r = notify(id, env);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("is not due"), std::string::npos) << r.output;
    }
    EXPECT_EQ(desktop.shown().size(), 1u);
    EXPECT_EQ(pendingIds(), std::vector<int>{1007});
}

TEST_F(NotifyCommandTest, WithoutANotificationServiceTheNotificationStaysPending) {
    pend(1006, "Daily Reward!", "Come and get your Daily Reward!", nowMillis() - 1000);
    // Both settings are needed: without the address, a D-Bus client may still find the user's bus
    // socket in the runtime folder.
    const std::string env = "env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=" + dir.path().string();
    const ProcessResult r = notify(1006, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no notification service"), std::string::npos) << r.output;
    EXPECT_EQ(pendingIds(), std::vector<int>{1006}) << "the game shows it when it next runs";
}

TEST_F(NotifyCommandTest, WrongIdsAndAMissingStoreAreNamed) {
    ProcessResult r = runGame({"--notify", "soon", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--notify needs a notification id"), std::string::npos) << r.output;
    // Numeric, but above 2,147,483,647, the largest 32-bit int.
    r = runGame({"--notify", "99999999999"});
    EXPECT_EQ(r.exitCode, 2);

    // Nothing was pended in this test, so the folder holds no store yet.
    r = notify(1005, "");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no preference store"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "prefs.db")) << "a timer never makes a store";
}

}  // namespace
