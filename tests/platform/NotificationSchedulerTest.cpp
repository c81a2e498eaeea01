/*
 * Exercises a notification scheduler that keeps its pending entries in a preference store's
 * database, with the time passed in as a number so that no test has to wait. The fixture builds a
 * store, then a scheduler on top of it with the desktop switched off, and collects the titles of
 * shown notifications in a list. Tests send or cancel notes, move time on through showDue, and
 * compare the pending, displayed and toast lists. Calling reopen midway acts as a program restart
 * on the same file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"

namespace {
LocalNotification note(int id, int64_t at, std::string title = "title") {
    return {id, "channel", std::move(title), "text", at};
}
std::vector<int> idsOf(const std::vector<LocalNotification>& list) {
    std::vector<int> ids;
    for (const auto& n : list) ids.push_back(n.id);
    return ids;
}
}  // namespace

class NotificationSchedulerTest : public ::testing::Test {
  protected:
    // The scheduler is built on *store, so it is destroyed first and created last. Both are gone
    // before the file is opened again, so what a test reads afterwards was saved in it. The toast
    // list starts empty again as well.
    void reopen() {
        toasts.clear();
        scheduler.reset();
        store.reset();
        store = std::make_unique<PreferenceStore>(dir / "prefs.db");
        scheduler = std::make_unique<NotificationScheduler>(*store, NotificationScheduler::Desktop::Off);
        scheduler->setToastHooks([this](const LocalNotification& n) { toasts.push_back(n.title); },
                                 [this] { toasts.clear(); });
    }
    void SetUp() override { reopen(); }

    // Declared first so that it is destroyed last: the scheduler and the store are gone before the
    // directory object is.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<NotificationScheduler> scheduler;
    std::vector<std::string> toasts;
};

TEST_F(NotificationSchedulerTest, SendingUnderAnIdReplacesThePendingOne) {
    ASSERT_TRUE(scheduler->ready());
    scheduler->send(note(1005, 5000, "first"));
    scheduler->send(note(1007, 9000));
    scheduler->send(note(1005, 7000, "moved"));
    const auto pending = scheduler->pending();
    // Three sends leave two entries, because the second 1005 takes the place of the first and its
    // fire time moves from 5000 to 7000.
    ASSERT_EQ(idsOf(pending), (std::vector<int>{1005, 1007}));
    EXPECT_EQ(pending[0].fireAtMillis, 7000);
    EXPECT_EQ(pending[0].title, "moved");
}

TEST_F(NotificationSchedulerTest, CancelByIdAndCancelAll) {
    scheduler->cancel(1005);  // nothing pending: nothing happens
    EXPECT_TRUE(scheduler->pending().empty());
    scheduler->send(note(1005, 5000));
    scheduler->send(note(1006, 6000));
    scheduler->cancel(1005);
    EXPECT_EQ(idsOf(scheduler->pending()), std::vector<int>{1006});
    scheduler->cancelAllScheduled();
    EXPECT_TRUE(scheduler->pending().empty());
    // This time is far past 5000 and 6000, so a cancelled entry that lingered would be counted
    // here.
    EXPECT_EQ(scheduler->showDue(1'000'000), 0);
}

TEST_F(NotificationSchedulerTest, PendingNotificationsAndChannelsSurviveARestart) {
    scheduler->registerChannel({"main", "Default Channel", "Generic notifications", 4});
    // The title closes a string literal and adds a statement, so it comes back unchanged only if
    // it is stored as data.
    scheduler->send(note(1007, 9000, "it's \"quoted\"'); DROP TABLE pending_notifications; --"));
    store->setInt("gold", 3);
    store->deleteAll();  // clears the preference entries only
    reopen();
    const auto pending = scheduler->pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "it's \"quoted\"'); DROP TABLE pending_notifications; --");
    EXPECT_EQ(pending[0].fireAtMillis, 9000);
    const auto channel = scheduler->channel("main");
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->importance, 4);
    EXPECT_FALSE(scheduler->channel("other").has_value());
}

TEST_F(NotificationSchedulerTest, DueNotificationsAreShownOnceAsToastsWithoutADesktop) {
    scheduler->send(note(1006, 5000, "Daily Reward!"));
    scheduler->send(note(1007, 8000, "Long Time No See :("));
    // A note is due as soon as the given time reaches its fire time: 4999 is one short, 5000
    // itself counts.
    EXPECT_EQ(scheduler->showDue(4999), 0);
    EXPECT_EQ(scheduler->showDue(5000), 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"Daily Reward!"});
    EXPECT_EQ(idsOf(scheduler->pending()), std::vector<int>{1007});
    EXPECT_EQ(scheduler->showDue(6000), 0);  // shown once

    reopen();  // the next fire time is read back from the file
    EXPECT_EQ(scheduler->showDue(9000), 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"Long Time No See :("});
    // 1006 was shown before the reopen and is not listed: a new scheduler starts with no displayed
    // notifications.
    EXPECT_EQ(idsOf(scheduler->displayed()), std::vector<int>{1007});
    // Also calls the second toast hook, which empties the list.
    scheduler->cancelAllDisplayed();
    EXPECT_TRUE(scheduler->displayed().empty());
    EXPECT_TRUE(toasts.empty());
}
