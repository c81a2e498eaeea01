#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandQueue.hpp"

// The player's user service manager (systemd --user) as the desktop's scheduler of local
// notifications, so that they are shown at their time even while the game is not running, as on
// a phone.
//
// Each notification id has its own transient timer unit, "ferrowin-notify-<id>.timer", made with
// systemd-run at the fire time (calendar time in UTC, to the second). When it elapses it runs
// `ferrowin --notify <id> --data-dir <data folder>`, which reads the title and text back from the
// preference store and shows them; no text of a notification is ever on a command line.
// Scheduling an id again stops its timer first (a replacement); cancelling stops it; cancelling
// all stops every ferrowin-notify timer. The commands run in the background, in order
// (CommandQueue); a failure is reported on stderr and changes nothing else: the pending
// notification stays in the store, and the game shows it when due while running.
//
// Transient units live as long as the user's service manager: a reboot or a logout that ends it
// drops them (the next start of the game arms its reminder again).
class UserTimers {
  public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* kUnitPrefix = "ferrowin-notify-";

    // Timers for this session when it has a user service manager (its private socket under
    // $XDG_RUNTIME_DIR/systemd, and systemd-run on PATH); null otherwise, with `why` set when
    // there was one but it cannot be used. `program` is the game's binary, `dataDir` its data folder.
    static std::unique_ptr<UserTimers> forSession(const std::filesystem::path& program,
                                                  const std::filesystem::path& dataDir, std::string& why,
                                                  const Environment& environment = processEnvironment());
    static Environment processEnvironment();

    UserTimers(std::filesystem::path program, std::filesystem::path dataDir,
               std::chrono::milliseconds commandLimit = CommandQueue::kDefaultLimit);

    // Arms the id's timer in place of any earlier one; one due within 1.5 s of `nowMillis` fires at once.
    void schedule(int id, int64_t fireAtMillis, int64_t nowMillis);
    void cancel(int id);
    void cancelAll();
    // Returns once every command given so far has run (tests; shutting down).
    void waitIdle() { commands_.waitIdle(); }

    static std::string unitName(int id) { return kUnitPrefix + std::to_string(id); }
    // The systemd calendar time of a moment, rounded up to the second: "2026-12-23 12:21:00 UTC".
    static std::string calendarTime(int64_t unixMillis);

  private:
    static void reportFailure(const CommandQueue::Outcome& outcome);
    std::vector<std::string> stopCommand(const std::string& unitPattern) const;

    std::filesystem::path program_;
    std::filesystem::path dataDir_;
    CommandQueue commands_;
};
