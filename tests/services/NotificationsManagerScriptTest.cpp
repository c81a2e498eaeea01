/*
 * Runs the notifications manager inside a real engine, with a scheduler that keeps its
 * notifications in a temporary store and a clock moved by hand. A test loads a scene and runs one
 * frame, after which the manager has cleared old notifications and armed its reminder. Later calls
 * go to the manager through its static instance, and their effect is read back from the
 * scheduler's pending list or from the toasts shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"
#include "services/NotificationToast.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "ui/Text.hpp"

class NotificationsManagerScriptTest : public ::testing::Test {
  protected:
    // 2023-11-14 12:00:00 UTC
    static constexpr int64_t kNoon = 1'699'963'200;
    // Durations are in milliseconds while kNoon is in seconds, hence the kNoon * 1000 wherever a
    // firing time is compared.
    static constexpr int64_t kMinute = 60'000;
    static constexpr int64_t kDay = 24 * 60 * kMinute;

    void SetUp() override {
        // Clock and scheduler are installed globally before any scene is loaded, and TearDown
        // takes them back while the members behind them still exist.
        DeviceClock::install(clock);
        NotificationScheduler::install(&scheduler);
        // Two scenes with a manager each, so that a test can move from one to the other and meet a
        // second copy.
        for (const char* name : {"A", "B"})
            engine.scenes().add(name, [](Scene& scene) { NotificationsManagerScript::addTo(scene); });
    }
    void TearDown() override {
        NotificationScheduler::install(nullptr);
        DeviceClock::install(nullptr);
    }

    NotificationsManagerScript& manager() { return *NotificationsManagerScript::instance.get(); }
    std::vector<LocalNotification> pending() { return scheduler.pending(); }

    // The order of these members matters: the store lies in the folder and the scheduler is built
    // on the store. Destruction runs backwards, so the engine and its scenes go first.
    TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNoon);
    PreferenceStore store{dir / "prefs.db"};
    NotificationScheduler scheduler{store, NotificationScheduler::Desktop::Off};
    Engine engine;
};

TEST_F(NotificationsManagerScriptTest, StartClearsThePreviousRunAndArmsTheThreeDayReminder) {
    // Due a minute after noon while the clock stands at noon, so it can only leave the pending
    // list by being cleared, not by being delivered.
    scheduler.send(
        {1005, "ferrowinMainNoficiationChannel", "Your Energy Is Full!", "old", kNoon * 1000 + kMinute});
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.runFrame(1.0f / 60.0f);

    const auto channel = scheduler.channel("ferrowinMainNoficiationChannel");
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, 4);

    const auto all = pending();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, NotificationsManagerScript::LONG_TIME_NO_SEE_NOTIFICATION_ID);
    EXPECT_EQ(all[0].title, "Long Time No See :(");
    EXPECT_EQ(all[0].text, "We miss you at Ferrowin :(");
    EXPECT_EQ(all[0].fireAtMillis, kNoon * 1000 + 3 * kDay);
}

TEST_F(NotificationsManagerScriptTest, RescheduleMovesTheOnePendingEnergyNotification) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.runFrame(1.0f / 60.0f);
    manager().cancelScheduleEnergyFullNotifications();  // nothing pending: nothing happens
    EXPECT_EQ(pending().size(), 1u);

    manager().ScheduleEnergyFullNotifications(10);
    // The clock is set in seconds, so this is 12:01. Twenty minutes from there is 12:21, where the
    // first call had asked for 12:10; two entries in the list mean the reminder and a single
    // energy notification.
    clock->set(kNoon + 60);
    manager().ScheduleEnergyFullNotifications(20);
    auto all = pending();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, NotificationsManagerScript::FULL_ENERGY_NOTIFICATION_ID);
    EXPECT_EQ(all[0].fireAtMillis, kNoon * 1000 + 21 * kMinute);  // 12:21
    EXPECT_EQ(all[0].title, "Your Energy Is Full!");
    EXPECT_EQ(all[0].text, "Come and save Tessin and the Quibbits!");
    EXPECT_EQ(all[0].channelId, "ferrowinMainNoficiationChannel");

    manager().cancelScheduleEnergyFullNotifications();
    all = pending();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, NotificationsManagerScript::LONG_TIME_NO_SEE_NOTIFICATION_ID);
}

TEST_F(NotificationsManagerScriptTest, ADueNotificationIsShownAsAToastByTheManagerFrame) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.runFrame(1.0f / 60.0f);
    manager().ScheduleDailyRewardReadyNotifications(1500);  // milliseconds
    // One millisecond short of the 1500 asked for, then exactly on it: a notification is due at
    // its very moment, not after it.
    clock->advanceMillis(1499);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(NotificationToast::shown().empty());
    clock->advanceMillis(1);
    engine.runFrame(1.0f / 60.0f);
    ASSERT_EQ(NotificationToast::shown().size(), 1u);
    EXPECT_EQ(NotificationToast::shown()[0].title, "Daily Reward!");
    EXPECT_EQ(NotificationToast::shown()[0].text, "Come and get your Daily Reward!");
    EXPECT_EQ(pending().size(), 1u);  // only the reminder is left

    // Drawn as a toast for a few seconds of real time, also while the game is paused.
    auto* toast = engine.scene().findObjectOfType<NotificationToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->visible());
    EXPECT_EQ(toast->titleLabel()->text, "Daily Reward!");
    EXPECT_EQ(toast->textLabel()->text, "Come and get your Daily Reward!");
    // Scaled time stands still from here on, so the toast can only run out if it counts real time.
    Time::setTimeScale(0.0f);
    // 238 frames are just under four seconds and the four after them bring it to 242, just over,
    // so the toast must vanish within that narrow gap.
    for (int i = 0; i < 60 * 4 - 2; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(toast->visible());
    for (int i = 0; i < 4; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(toast->visible());
}

TEST_F(NotificationsManagerScriptTest, ACopyInALaterSceneRemovesItselfAndClearsNothing) {
    ASSERT_TRUE(engine.loadSceneNow("A"));
    engine.runFrame(1.0f / 60.0f);
    NotificationsManagerScript* first = &manager();
    manager().ScheduleEnergyFullNotifications(30);

    ASSERT_TRUE(engine.loadSceneNow("B"));
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.scene().findObjectsOfType<NotificationsManagerScript>(true).size(), 1u);
    // The manager of scene A outlives the change of scene and stays the instance; it is the copy
    // from B that goes.
    EXPECT_EQ(NotificationsManagerScript::instance.get(), first);
    // A second start-up clearing would have left the reminder alone in the list.
    EXPECT_EQ(pending().size(), 2u);  // the energy-full notification is still pending
}
