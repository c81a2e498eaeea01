#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DesktopNotifier.hpp"

class PreferenceStore;
class UserTimers;
class SqliteStatement;

// A notification channel, as the phone's notification service knows it. Importance: none 0,
// low 2, default 3, high 4.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

// A local notification with an explicit id and a fire time (Unix milliseconds).
struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    int64_t fireAtMillis = 0;
};

// The desktop stand-in for a phone's local notification scheduler.
//
// Pending notifications and registered channels live in the preference store's SQLite file, in
// tables of their own (every write committed, parameters always bound), so they survive a restart.
// Sending with an id replaces a pending notification of that id; sending the same notification
// again less than a second from its fire time changes nothing (callers may send every frame).
//
// While the game runs, a notification is shown when the game asks for due ones (showDue, once a
// frame from the notification manager): as a desktop notification through libnotify when a
// notification service is reachable on the session bus, otherwise through the toast hook (an
// in-game toast). The service is looked up once, with a short time-out and only when a session
// bus address is set, so a machine without D-Bus neither hangs nor fails.
//
// While it does not run, nothing of the game can show anything, unless the session's user
// service manager keeps timers for it (useUserTimers): each send, cancel and cancel-all is then
// passed on to it, and its timer runs `ferrowin --notify ID`, which takes the notification out of
// the store (takeDue) and shows it on the desktop. Taking a due notification out of the store is
// one statement, so the game and a timer never both show it. What a timer showed stays on the
// desktop until the player closes it: cancelAllDisplayed reaches only what this process showed
// (a notification service's ids mean nothing after a new login, so they are not kept).
//
// Main thread only, like the store it shares.
class NotificationScheduler {
  public:
    enum class Desktop { Automatic, Off };

    using ToastHook = std::function<void(const LocalNotification&)>;
    using DismissHook = std::function<void()>;

    explicit NotificationScheduler(PreferenceStore& store, Desktop desktop = Desktop::Automatic);
    ~NotificationScheduler();
    NotificationScheduler(const NotificationScheduler&) = delete;
    NotificationScheduler& operator=(const NotificationScheduler&) = delete;

    // The scheduler the game uses (null when none). The caller keeps ownership and uninstalls
    // (null) before destroying it.
    static void install(NotificationScheduler* scheduler) { installed_ = scheduler; }
    static NotificationScheduler* installed() { return installed_; }

    // False when the store is closed or the tables could not be made (everything then does
    // nothing and reads empty).
    bool ready() const { return ready_; }

    // Stores the channel, replacing one of its id; channel() reads it back, nothing for an unknown id.
    void registerChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> channel(std::string_view id) const;

    // Schedules `notification`, replacing a pending one of the same id.
    void send(const LocalNotification& notification);
    // Cancels the pending notification of `id`; nothing pending is fine.
    void cancel(int id);
    // Cancels every pending notification, and the user timers' too.
    void cancelAllScheduled();
    // Takes every shown notification off the desktop and every toast off the screen.
    void cancelAllDisplayed();

    // Pending notifications, soonest first.
    std::vector<LocalNotification> pending() const;

    // Hands scheduling on to the session's user service manager as well (see above).
    void useUserTimers(std::unique_ptr<UserTimers> timers);
    UserTimers* userTimers() const { return timers_.get(); }

    // Takes the notification `id` out of the store when it is due at `nowMillis` (or within
    // `leewayMillis` of it); nothing when it is not pending or not yet due.
    std::optional<LocalNotification> takeDue(int id, int64_t nowMillis, int64_t leewayMillis = 0);
    // Shows `notification` on the desktop now (replacing one of its id this process showed).
    // False when no notification service is reachable or it refused.
    bool showOnDesktop(const LocalNotification& notification);
    // Notifications shown and not yet taken off, in the order shown.
    const std::vector<LocalNotification>& displayed() const { return displayed_; }

    // Shows every pending notification due at `nowMillis` (and forgets it); returns how many.
    // Cheap when nothing is due: the next fire time is kept in memory.
    int showDue(int64_t nowMillis);

    // Where notifications go when no desktop service is reachable.
    void setToastHooks(ToastHook show, DismissHook dismissAll);

  private:
    bool prepareTables();
    // Runs one statement on the store: `bind` sets its values, `row` reads each row; false (said
    // once in a while on stderr) when it cannot be prepared or fails.
    bool run(const char* sql, const std::function<void(SqliteStatement&)>& bind,
             const std::function<void(const SqliteStatement&)>& row = {}) const;
    void refreshNextDue();
    void show(const LocalNotification& notification);
    std::vector<LocalNotification> takeWhere(const char* condition,
                                             const std::function<void(SqliteStatement&)>& bind);

    PreferenceStore& store_;
    Desktop desktop_;
    bool ready_ = false;
    std::optional<int64_t> nextDue_;
    std::vector<LocalNotification> displayed_;
    DesktopNotifier desktopNotifier_;
    ToastHook toast_;
    DismissHook dismissToasts_;
    std::unique_ptr<UserTimers> timers_;

    static inline NotificationScheduler* installed_ = nullptr;
};
