/*
 * Keeps scheduled notifications in the preference store's database and shows them when they fall
 * due. send() and cancel() change the table, the optional per-notification timers and nextDue_, a
 * cached copy of the earliest fire time that lets showDue() return without a query. Every change
 * to the pending rows must therefore be followed by refreshNextDue(). Due rows leave the table
 * through takeWhere() before they are shown, and show() tries the desktop, then the toast hook,
 * then standard error.
 */
#include "platform/NotificationScheduler.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "engine/LogThrottle.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/SqliteStatement.hpp"
#include "platform/UserTimers.hpp"

namespace {

// Sent again with its fire time moved by less than this, a notification counts as unchanged.
constexpr int64_t kSameMomentMillis = 1000;
constexpr const char* kColumns = "id, channel, title, body, fire_at_ms";

// Reads by position, so every query that uses it must list its columns in the order of kColumns.
LocalNotification readNotification(const SqliteStatement& row) {
    LocalNotification n;
    n.id = static_cast<int>(row.integer(0));
    n.channelId = row.text(1);
    n.title = row.text(2);
    n.text = row.text(3);
    n.fireAtMillis = row.integer(4);
    return n;
}

}  // namespace

NotificationScheduler::NotificationScheduler(PreferenceStore& store, Desktop desktop)
    : store_(store), desktop_(desktop) {
    // Must come before refreshNextDue(): run() refuses all work until ready_ is set. If the tables
    // cannot be made, nextDue_ stays empty and showDue() shows nothing.
    ready_ = prepareTables();
    refreshNextDue();
}

NotificationScheduler::~NotificationScheduler() {
    if (installed_ == this) installed_ = nullptr;
    // Shown notifications stay on the desktop after the game quits, as on a phone.
}

bool NotificationScheduler::prepareTables() {
    if (!store_.isOpen()) return false;
    const bool made = store_.exec(
                          "CREATE TABLE IF NOT EXISTS pending_notifications ("
                          " id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL,"
                          " body TEXT NOT NULL, fire_at_ms INTEGER NOT NULL)") &&
                      store_.exec(
                          "CREATE TABLE IF NOT EXISTS notification_channels ("
                          " id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL,"
                          " importance INTEGER NOT NULL)");
    if (!made) std::cerr << "notifications: could not prepare their tables in " << store_.path() << "\n";
    return made;
}

// Binds, then steps through all rows; true means the statement ran to its end. On an error
// halfway, `row` has already been called for the rows before it, so callers may hold a partial
// result.
bool NotificationScheduler::run(const char* sql, const std::function<void(SqliteStatement&)>& bind,
                                const std::function<void(const SqliteStatement&)>& row) const {
    if (!ready_) return false;
    SqliteStatement statement(store_.handle(), sql);
    if (statement.ok()) {
        if (bind) bind(statement);
        int rc = SQLITE_OK;
        while ((rc = statement.step()) == SQLITE_ROW)
            if (row) row(statement);
        if (rc == SQLITE_DONE) return true;
    }
    LogThrottle::standardError().say("notification tables", "notifications: " + statement.error());
    return false;
}

void NotificationScheduler::registerChannel(const NotificationChannel& channel) {
    // Registering a known id again updates its row, so a changed name or importance takes effect
    // without a duplicate.
    run("INSERT INTO notification_channels (id, name, description, importance) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description,"
        " importance = excluded.importance",
        [&](SqliteStatement& s) {
            s.bind(1, channel.id);
            s.bind(2, channel.name);
            s.bind(3, channel.description);
            s.bind(4, channel.importance);
        });
}

std::optional<NotificationChannel> NotificationScheduler::channel(std::string_view id) const {
    std::optional<NotificationChannel> found;
    run(
        "SELECT id, name, description, importance FROM notification_channels WHERE id = ?1",
        [&](SqliteStatement& s) { s.bind(1, id); },
        [&](const SqliteStatement& r) {
            found = NotificationChannel{r.text(0), r.text(1), r.text(2), static_cast<int>(r.integer(3))};
        });
    return found;
}

void NotificationScheduler::send(const LocalNotification& n) {
    std::optional<LocalNotification> current;
    run(
        "SELECT id, channel, title, body, fire_at_ms FROM pending_notifications WHERE id = ?1",
        [&](SqliteStatement& s) { s.bind(1, n.id); },
        [&](const SqliteStatement& r) { current = readNotification(r); });
    // The comparison is with the stored time, so repeated small shifts cannot add up unnoticed.
    // With 60000 stored, 60999 is left alone and 61000 is written. Returning here also leaves the
    // existing timer and the stored time as they are.
    if (current && current->channelId == n.channelId && current->title == n.title &&
        current->text == n.text && std::llabs(current->fireAtMillis - n.fireAtMillis) < kSameMomentMillis)
        return;
    const bool stored = run(
        "INSERT INTO pending_notifications (id, channel, title, body, fire_at_ms) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(id) DO UPDATE SET channel = excluded.channel, title = excluded.title,"
        " body = excluded.body, fire_at_ms = excluded.fire_at_ms",
        [&](SqliteStatement& s) {
            s.bind(1, n.id);
            s.bind(2, n.channelId);
            s.bind(3, n.title);
            s.bind(4, n.text);
            s.bind(5, n.fireAtMillis);
        });
    refreshNextDue();
    // The timer reads the texts back from the store: only a stored notification gets one.
    if (stored && timers_) timers_->schedule(n.id, n.fireAtMillis, DeviceClock::current().unixMillis());
}

void NotificationScheduler::cancel(int id) {
    // The row goes before the timer: should the timer fire in between, takeDue() finds nothing to
    // show.
    run("DELETE FROM pending_notifications WHERE id = ?1", [&](SqliteStatement& s) { s.bind(1, id); });
    refreshNextDue();
    if (timers_) timers_->cancel(id);
}

void NotificationScheduler::cancelAllScheduled() {
    run("DELETE FROM pending_notifications", {});
    refreshNextDue();
    if (timers_) timers_->cancelAll();
}

void NotificationScheduler::useUserTimers(std::unique_ptr<UserTimers> timers) {
    // Sets no timers for rows already pending; only later sends do. Passing null leaves the
    // scheduler without timers.
    timers_ = std::move(timers);
}

std::vector<LocalNotification> NotificationScheduler::takeWhere(
    const char* condition, const std::function<void(SqliteStatement&)>& bind) {
    // One statement takes them out: whoever takes a notification is the one who shows it.
    const std::string sql =
        std::string("DELETE FROM pending_notifications WHERE ") + condition + " RETURNING " + kColumns;
    std::vector<LocalNotification> taken;
    run(sql.c_str(), bind, [&](const SqliteStatement& r) { taken.push_back(readNotification(r)); });
    // SQLite promises no order for RETURNING rows. Sorting by time and then id makes it fixed: id
    // 7 at 1000, id 2 at 1000 and id 5 at 500 come out as 5, 2, 7.
    std::sort(taken.begin(), taken.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.fireAtMillis != b.fireAtMillis ? a.fireAtMillis < b.fireAtMillis : a.id < b.id;
    });
    refreshNextDue();
    return taken;
}

std::optional<LocalNotification> NotificationScheduler::takeDue(int id, int64_t nowMillis,
                                                                int64_t leewayMillis) {
    // The leeway lets a timer that fires a little early still take its notification: at 10000 with
    // a leeway of 500, fire times up to 10500 are taken. The id is the primary key, so at most one
    // row comes back. None comes when it was cancelled, moved later or already taken.
    std::vector<LocalNotification> taken = takeWhere("id = ?1 AND fire_at_ms <= ?2", [&](SqliteStatement& s) {
        s.bind(1, id);
        s.bind(2, nowMillis + leewayMillis);
    });
    if (taken.empty()) return std::nullopt;
    return taken.front();
}

// Clears what is on show only; the pending rows and their timers stay.
void NotificationScheduler::cancelAllDisplayed() {
    desktopNotifier_.closeAll();
    displayed_.clear();
    if (dismissToasts_) dismissToasts_();
}

// Soonest first, including overdue rows that nobody has taken yet.
std::vector<LocalNotification> NotificationScheduler::pending() const {
    std::vector<LocalNotification> all;
    run("SELECT id, channel, title, body, fire_at_ms FROM pending_notifications ORDER BY fire_at_ms, id", {},
        [&](const SqliteStatement& r) { all.push_back(readNotification(r)); });
    return all;
}

void NotificationScheduler::refreshNextDue() {
    // Reset first, so a failed query leaves no stale time behind. On an empty table MIN still
    // gives one row, holding NULL, which is why the value is read as optional.
    nextDue_.reset();
    run("SELECT MIN(fire_at_ms) FROM pending_notifications", {},
        [&](const SqliteStatement& r) { nextDue_ = r.optionalInteger(0); });
}

int NotificationScheduler::showDue(int64_t nowMillis) {
    // A fire time equal to now counts as due: with 5000 cached, 4999 returns here and 5000 goes
    // on.
    if (!nextDue_ || *nextDue_ > nowMillis) return 0;
    const std::vector<LocalNotification> due =
        takeWhere("fire_at_ms <= ?1", [&](SqliteStatement& s) { s.bind(1, nowMillis); });
    for (const LocalNotification& n : due) {
        show(n);
        // Shown here already: its timer has nothing left to show.
        if (timers_) timers_->cancel(n.id);
    }
    // This can be 0 even past the check above, when the rows were taken elsewhere after nextDue_
    // was read; takeWhere() has then refreshed it.
    return static_cast<int>(due.size());
}

void NotificationScheduler::setToastHooks(ToastHook show, DismissHook dismissAll) {
    toast_ = std::move(show);
    dismissToasts_ = std::move(dismissAll);
}

void NotificationScheduler::show(const LocalNotification& n) {
    // A notification shown again under its id replaces the earlier one, as on a phone.
    std::erase_if(displayed_, [&](const LocalNotification& d) { return d.id == n.id; });
    // Recorded before any way of showing is tried, so displayed_ holds it whichever one is used.
    displayed_.push_back(n);
    // A false from the desktop is not an error: the notification falls through to the toast hook,
    // or to standard error when no hook is set.
    if (desktop_ == Desktop::Automatic && showOnDesktop(n)) return;
    if (toast_)
        toast_(n);
    else
        std::cerr << "notification: " << n.title << " - " << n.text << "\n";
}

bool NotificationScheduler::showOnDesktop(const LocalNotification& n) {
    return desktopNotifier_.show(n.id, n.title, n.text);
}
