/*
 * Turns the game's reminders into timed notifications and hands them to the installed scheduler.
 * awake keeps a single manager, start prepares the scheduler, and update has it show whatever is
 * due. The Schedule methods convert their delay to milliseconds and go through send, which adds it
 * to the device clock. The scheduler is looked up again at each use, and without one the calls do
 * nothing.
 */
#include "services/NotificationsManagerScript.hpp"

#include <cmath>
#include <iostream>
#include <string>

#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/NotificationScheduler.hpp"
#include "services/NotificationToast.hpp"

namespace {
constexpr const char* kObjectName = "NotificationsManager";
constexpr int kImportanceHigh = 4;
constexpr int kReminderDays = 3;
constexpr double kMillisPerMinute = 60.0 * 1000.0;
constexpr double kMillisPerDay = 24.0 * 60.0 * kMillisPerMinute;
}  // namespace

NotificationsManagerScript& NotificationsManagerScript::addTo(Scene& scene) {
    GameObject& object = scene.createObject(kObjectName);
    // The toast hangs under the manager's object, so keeping that object across scene loads keeps
    // the toast too.
    NotificationToast::addTo(object);
    return object.addComponent<NotificationsManagerScript>();
}

NotificationScheduler* NotificationsManagerScript::scheduler() {
    return NotificationScheduler::installed();
}

void NotificationsManagerScript::awake() {
    // A later manager removes its own object and leaves the registered one, with its pending
    // notifications, alone.
    if (instance) {
        scene().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().dontDestroyOnLoad();
}

void NotificationsManagerScript::start() {
    NotificationScheduler* notifications = scheduler();
    if (!notifications) {
        std::cerr << "notifications: no scheduler installed; local notifications are off\n";
        return;
    }
    // The hooks go in first, so the scheduler has them before it is asked to cancel or send.
    NotificationToast::attach(*notifications);
    notifications->registerChannel(
        {std::string(CHANNEL_ID), "Default Channel", "Generic notifications", kImportanceHigh});
    notifications->cancelAllDisplayed();
    notifications->cancelAllScheduled();
    notifications->cancelAllDisplayed();
    // Must follow the cancelling above, which would otherwise drop it. Each start moves the
    // reminder to 3 days from now (259,200,000 ms), so it comes due after three days without a
    // start.
    ScheduleDailyLongTimeNoSeeNotifications(kReminderDays);
}

void NotificationsManagerScript::update() {
    // Uses the same clock that send counts due times from, so the two can be compared.
    if (NotificationScheduler* notifications = scheduler())
        notifications->showDue(DeviceClock::current().unixMillis());
}

// The delay comes in minutes: 2.5 becomes 150,000 ms.
void NotificationsManagerScript::ScheduleEnergyFullNotifications(double timeInMints) {
    send(FULL_ENERGY_NOTIFICATION_ID, "Your Energy Is Full!", "Come and save Tessin and the Quibbits!",
         timeInMints * kMillisPerMinute);
}

void NotificationsManagerScript::cancelScheduleEnergyFullNotifications() {
    if (NotificationScheduler* notifications = scheduler())
        notifications->cancel(FULL_ENERGY_NOTIFICATION_ID);
}

void NotificationsManagerScript::ScheduleDailyRewardReadyNotifications(double time) {
    send(DAILY_REWARD_NOTIFICATION_ID, "Daily Reward!", "Come and get your Daily Reward!", time);
}

void NotificationsManagerScript::ScheduleDailyLongTimeNoSeeNotifications(int amountOfDays) {
    send(LONG_TIME_NO_SEE_NOTIFICATION_ID, "Long Time No See :(", "We miss you at Ferrowin :(",
         amountOfDays * kMillisPerDay);
}

void NotificationsManagerScript::send(int id, std::string_view title, std::string_view text,
                                      double delayMillis) {
    NotificationScheduler* notifications = scheduler();
    // An infinite or NaN delay is dropped here because llround has no meaningful result for it. A
    // negative one passes and gives a due time already in the past.
    if (!notifications || !std::isfinite(delayMillis)) return;
    const int64_t now = DeviceClock::current().unixMillis();
    notifications->send({id, std::string(CHANNEL_ID), std::string(title), std::string(text),
                         now + static_cast<int64_t>(std::llround(delayMillis))});
}
