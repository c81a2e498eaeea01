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
// A log cut short, emptied or zero-filled past a commit looks like a log that simply ends there;
// the log's index ("prefs.db-shm", left as it was by a process killed at any moment) still tells
// the last frame the writer committed, and a log that no longer reaches it is damaged too.
//
// Not damage: a missing or empty log (with no index that knows of frames in it), frames left from
// before the log was restarted (other salts), and a torn tail (a last transaction whose write
// never finished, so never committed).
class WalLog {
  public:
    struct Verdict {
        bool damaged = false;
        std::string reason;      // what is wrong, for the player and the log
        int keptCommits = 0;     // transactions SQLite will replay
        int droppedCommits = 0;  // committed transactions after the damage, which it will not
    };

    // The verdict on the log at `log`, read with its index beside it.
    static Verdict check(const std::filesystem::path& log);
};
