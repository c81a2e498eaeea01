/*
 * Shows one stored notification on the desktop without running the game, and tells the outcome by
 * exit code. run() opens the existing store, takes the notification if it is due, finds the
 * session bus and then shows it. The code is 0 when it was shown or is not due, 1 when the store
 * is missing or unreadable or showing fails, and 2 without a valid data folder.
 */
#include "app/NotifyCommand.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/DataFolders.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/PreferenceStore.hpp"

namespace fs = std::filesystem;

void NotifyCommand::findSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An address already in the environment is kept; an empty variable counts as unset.
    if ((address && *address) || !runtime || !*runtime) return;
    const fs::path bus = fs::path(runtime) / "bus";
    std::error_code ec;
    // The variable is set only when the socket exists: a runtime folder of /run/user/1000 gives
    // "unix:path=/run/user/1000/bus".
    if (fs::is_socket(bus, ec)) setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus.string()).c_str(), 1);
}

int NotifyCommand::run(int id, const std::optional<fs::path>& dataDir) {
    DataFolders folders = DataFolders::resolve(dataDir);
    if (!folders.valid()) {
        std::fprintf(stderr, "ferrowin: no data folder: %s\n", folders.lastError().c_str());
        return 2;
    }
    // Nothing to show without the game's store, and no new store is made here.
    const fs::path file = folders.dataFile(PreferenceStore::kFileName);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        std::fprintf(stderr, "ferrowin: notification %d: there is no preference store at \"%s\"\n", id,
                     file.c_str());
        return 1;
    }
    PreferenceStore store(file);
    NotificationScheduler scheduler(store);
    if (!scheduler.ready()) {
        std::fprintf(stderr, "ferrowin: notification %d: the preference store \"%s\" cannot be read\n", id,
                     file.c_str());
        return 1;
    }
    const std::optional<LocalNotification> due =
        scheduler.takeDue(id, DeviceClock::current().unixMillis(), kLeewayMillis);
    // Not being due is a normal outcome, for instance after a cancellation, so it exits with 0.
    if (!due) {
        std::fprintf(stderr, "ferrowin: notification %d is not due: shown, moved or cancelled already\n", id);
        return 0;
    }
    // Has to come before showing, which needs the session bus.
    findSessionBus();
    if (!scheduler.showOnDesktop(*due)) {
        // Back into the store: the game shows it when it next runs.
        scheduler.send(*due);
        std::fprintf(
            stderr,
            "ferrowin: notification %d could not be shown: no notification service on the session bus\n", id);
        return 1;
    }
    return 0;
}
