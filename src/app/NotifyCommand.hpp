#pragma once

#include <filesystem>
#include <optional>

// `ferrowin --notify ID [--data-dir DIR]`: what a notification's timer in the user's service
// manager runs at its fire time, while the game may well be closed. It takes the notification
// out of the preference store (only when it is due: a timer left over from a notification moved
// since shows nothing) and shows it on the desktop through libnotify.
//
// Exit codes: 0 shown, or nothing due to show (already shown by the running game, moved or
// cancelled); 1 when it could not be shown (no store, no notification service); 2 for a wrong
// data folder.
class NotifyCommand {
  public:
    // A timer elapses on the second, a little after the fire time; this much early is still due.
    static constexpr long long kLeewayMillis = 2000;

    static int run(int id, const std::optional<std::filesystem::path>& dataDir);

  private:
    // A user service started without the session bus's address still finds the bus in the
    // usual place, $XDG_RUNTIME_DIR/bus.
    static void findSessionBus();
};
