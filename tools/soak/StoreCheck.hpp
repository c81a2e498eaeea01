#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/JournalReplay.hpp"

struct sqlite3;

// The check after each kill: the preference store opens the way the game opens it (no damage
// reported, nothing set aside), passes SQLite's full integrity check, and holds every entry its
// write journal says was committed, with that value or one a write still under way gave it
// (JournalReplay). An entry the journal binds that reads otherwise is a lost entry; an entry no
// write put there is a problem too.
class StoreCheck {
  public:
    struct Verdict {
        std::vector<std::string> problems;  // empty when the store is sound
        size_t lostEntries = 0;
        size_t checkedEntries = 0;  // keys the journal binds
        bool sound() const { return problems.empty(); }
    };

    static Verdict run(const std::filesystem::path& store, const std::filesystem::path& journal);

    // Every row of the store's prefs table.
    static std::map<std::string, StoredValue> entries(sqlite3* db);
};
