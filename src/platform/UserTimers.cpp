/*
 * Schedules notifications as transient systemd user timers that start the game with --notify, so
 * they can fire after this process has ended. forSession() first decides whether the session can
 * do this. schedule(), cancel() and cancelAll() then build argument lists for commands_, and
 * reportFailure() receives the outcomes. The unit name derived from the id is the only link
 * between a timer and a later cancel, even from another run.
 */
#include "platform/UserTimers.hpp"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A notification due this soon is given to a timer that runs one second from now: a calendar
// time already past would never elapse.
constexpr int64_t kSoonMillis = 1500;

bool onPath(const std::string& program, const std::string& path) {
    std::stringstream folders(path);
    std::string folder;
    // An empty entry, as in "/usr/bin::/bin", is skipped instead of being taken as the current
    // folder.
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const fs::path candidate = fs::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The service manager expands $VARIABLES in the command it runs: a path with a '$' in it would
// not reach the game as written.
bool expandsInACommand(const fs::path& path) {
    return path.string().find('$') != std::string::npos;
}

}  // namespace

UserTimers::Environment UserTimers::processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // Copied into a string because a later change to the environment may invalidate getenv's
        // pointer.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::unique_ptr<UserTimers> UserTimers::forSession(const fs::path& program, const fs::path& dataDir,
                                                   std::string& why, const Environment& environment) {
    // Without a runtime folder, a running user manager or systemd-run, the result is null and
    // `why` is left untouched; only a path that cannot be used sets it.
    const std::optional<std::string> runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty()) return nullptr;
    std::error_code ec;
    if (!fs::exists(fs::path(*runtime) / "systemd" / "private", ec)) return nullptr;
    if (!onPath("systemd-run", environment("PATH").value_or(""))) return nullptr;
    if (program.empty() || !program.is_absolute() || expandsInACommand(program) ||
        expandsInACommand(dataDir)) {
        why = "the user service manager cannot run \"" + program.string() + " --data-dir " +
              dataDir.string() + "\" as written; notifications are shown only while the game runs";
        return nullptr;
    }
    return std::make_unique<UserTimers>(program, dataDir);
}

UserTimers::UserTimers(fs::path program, fs::path dataDir, std::chrono::milliseconds commandLimit)
    : program_(std::move(program)), dataDir_(std::move(dataDir)), commands_(reportFailure, commandLimit) {}

std::string UserTimers::calendarTime(int64_t unixMillis) {
    // Rounds up to whole seconds so that a timer is not set early: 1500 ms gives 2499 / 1000 = 2,
    // while 2000 ms stays 2.
    const std::time_t seconds = static_cast<std::time_t>((unixMillis + 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Stopping the timer prevents a future start; stopping the service ends a notification run already
// under way.
std::vector<std::string> UserTimers::stopCommand(const std::string& unitPattern) const {
    return {"systemctl", "--user", "stop", unitPattern + ".timer", unitPattern + ".service"};
}

void UserTimers::schedule(int id, int64_t fireAtMillis, int64_t nowMillis) {
    const std::string unit = unitName(id);
    // Replacing: an earlier timer of this id (from this run or an earlier one) goes first.
    commands_.run(stopCommand(unit));
    // With 1499 ms left, or a time already past, the relative timer is used; from 1500 ms on, the
    // calendar time is.
    const std::string when = fireAtMillis - nowMillis < kSoonMillis
                                 ? "--on-active=1"
                                 : "--on-calendar=" + calendarTime(fireAtMillis);
    // --collect unloads the unit even after a failure, which frees its name for reuse. The "--"
    // ends systemd-run's own options, so --notify and --data-dir reach the game.
    commands_.run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
                   "--description=Ferrowin notification " + std::to_string(id), when,
                   "--timer-property=AccuracySec=1s", "--", program_.string(), "--notify", std::to_string(id),
                   "--data-dir", dataDir_.string()});
}

void UserTimers::cancel(int id) {
    commands_.run(stopCommand(unitName(id)));
}

void UserTimers::cancelAll() {
    // systemctl expands the "*" itself against the loaded units, so timers left by earlier runs
    // are stopped too.
    commands_.run(stopCommand(std::string(kUnitPrefix) + "*"));
}

void UserTimers::reportFailure(const CommandQueue::Outcome& outcome) {
    const std::string& program = outcome.argv.empty() ? std::string() : outcome.argv.front();
    // Stopping a timer that is not there is the usual case, not a failure (systemctl says 5).
    if (outcome.exitCode == 0 || (program == "systemctl" && outcome.exitCode == 5)) return;
    // Keeps the first line only; without a line break, find() gives npos and the whole text stays.
    std::string errors = outcome.errors.substr(0, outcome.errors.find('\n'));
    if (!outcome.started)
        std::cerr << "notifications: " << errors << "\n";
    else if (outcome.timedOut)
        std::cerr << "notifications: " << program << " did not finish in time and was stopped\n";
    else
        std::cerr << "notifications: " << program << " failed (exit " << outcome.exitCode << ")"
                  << (errors.empty() ? "" : ": " + errors) << "\n";
}
