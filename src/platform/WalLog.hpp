#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Reads an SQLite write-ahead log ("prefs.db-wal") the way SQLite's recovery does, to find damage
// that SQLite would pass over in silence: it replays frames only up to the first one whose
// checksum fails, so a damaged frame quietly drops every commit after it, and an invalid header
// drops the whole log. Checked before the store is opened, so the log can be kept before SQLite
// rewrites it.
//
// Not damage: a missing or empty log, frames left from before the log was restarted (other
// salts), and a torn tail (a last transaction whose write never finished, so never committed).
class WalLog {
  public:
    struct Verdict {
        bool damaged = false;
        std::string reason;      // what is wrong, for the player and the log
        int keptCommits = 0;     // transactions SQLite will replay
        int droppedCommits = 0;  // committed transactions after the damage, which it will not
    };

    static Verdict check(const std::filesystem::path& log);
};
