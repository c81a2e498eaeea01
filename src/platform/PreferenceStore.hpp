#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JournalReplay.hpp"
#include "platform/SqliteStatement.hpp"
#include "platform/StoreFiles.hpp"
#include "platform/WriteJournal.hpp"

struct sqlite3;

// The player's key/value preference store: int, float and string entries under string keys, kept
// in one SQLite file (prefs.db in the data folder).
//
// Durability: every write is its own committed transaction (WAL journal, synchronous=FULL), so a
// process killed right after a write returns, or a power cut, keeps the entry, and the file is never
// left half-written.
//
// Types: each entry keeps the type it was written with. Reading it as another type gives the
// caller's default, the way a phone's preference store behaves; writing it with another type
// replaces the entry and its type.
//
// A new store is made whole under a temporary name ("<file>.new") and renamed into place, so a
// store file that exists has always been written.
//
// Damage: a file that is empty (0 bytes), is not a database, fails SQLite's integrity_check or has a
// "prefs" table of another shape is reported (stderr and lastError(), naming the file) and moved
// aside, untouched, to "<file>.damaged-<unix time>" together with its -wal/-shm/-journal
// companions; a fresh store is then started in its place. A write-ahead log that SQLite would
// replay only in part (a frame failing its checksum with committed frames after it, or a bad
// header; see WalLog) is checked before SQLite opens it: the file and its log are copied aside the
// same way before anything rewrites them, and the store opens with what SQLite recovers. Nothing
// is ever wiped. When the file cannot be opened at all (no folder, no permission) the store stays
// closed: reads give the default, writes fail and report; so it does when the file or one of its
// companions is a pipe, a device or a socket (which SQLite would wait on or write into).
//
// Warnings: every such problem, and the first failure of each kind to save, is kept as a text for
// the player (warnings()); savingFails() tells that progress is not being kept.
//
// Sharing the file: other services (e.g. pending notifications) may keep their own tables in the
// same file through handle(): the same connection, on the main thread, with their own table names
// (the table "prefs" is this store's), bound parameters for every outside value, and no transaction
// left open (it would hold back the commit of every later preference write). deleteAll() clears only
// the preference entries. A service creates its table with exec("CREATE TABLE IF NOT EXISTS ...").
//
// Journal: with a WriteJournal attached (journalWrites), every write is logged around its commit,
// so that a process killed at any moment leaves a record of what it had committed (tools/soak).
//
// Not thread-safe: the game uses it from the main thread only.
class PreferenceStore {
  public:
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    static constexpr const char* kFileName = "prefs.db";

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Writes return false (and set lastError) when the entry could not be committed.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // The stored value, or `fallback` when the key is missing or holds another type.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Whether the key holds an entry (of any type), and of which type.
    bool hasKey(std::string_view key) const;
    std::optional<ValueType> typeOf(std::string_view key) const;
    // False (lastError set) when the change was not committed; deleteAll() keeps other services' tables.
    bool deleteKey(std::string_view key);
    bool deleteAll();

    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // The latest failure (damage found at open, a failed write); empty when none happened.
    const std::string& lastError() const { return lastError_; }
    // Where a damaged file was moved (or its damaged log copied) when this store was opened.
    const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAsideTo_; }
    // What the player must hear about this store, oldest first: damage set aside, and that
    // progress cannot be saved (with the reason). Each text once.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // True when progress is not being kept: the store is not open, is read-only, or a write failed.
    bool savingFails() const { return savingFails_; }
    // Number of committed writes (set, delete, delete all) since the store was opened.
    uint64_t writeCount() const { return writeCount_; }

    // The open connection, for services keeping their own tables in this file (null when closed).
    // Valid for the store's lifetime; never close it.
    sqlite3* handle() const { return db_; }
    // Runs fixed SQL without parameters (CREATE TABLE and the like). Never pass text built from
    // outside input: use handle() with prepared statements and bound parameters for that.
    bool exec(const char* sql);

    // An entry that reads but cannot be used (an encrypted value that no longer opens) is damage
    // like any other: the file and its log are copied aside (once a run) before anything
    // rewrites them, and the player is told, with whether the entry's value was `restored`.
    void entryDamaged(const std::string& what, bool restored);
    // The value of the last committed string write of `key` in the attached write journal, if
    // the journal holds one (and no later committed write removed or changed its type).
    std::optional<std::string> journaledString(std::string_view key) const;

    // Logs every later write to `journal` (null stops it). What the journal holds already is held
    // against the store first: an entry whose last committed value is not there (a log cut past
    // its index, where nothing else can tell) is reported to the player, never lost in silence.
    void journalWrites(std::unique_ptr<WriteJournal> journal);

  private:
    enum class OpenOutcome { Ready, Damaged, Failed };

    OpenOutcome open(std::string& reason);
    OpenOutcome checkIntegrity(std::string& reason);
    OpenOutcome checkSchema(std::string& reason);
    OpenOutcome prepareSchema(std::string& reason);
    OpenOutcome prepareStatements(std::string& reason);
    // Fills `reason` from the connection's last error and classifies it.
    OpenOutcome failure(std::string& reason) const;
    void close();
    // Sets the damaged file and its companions aside (movedAsideTo_); false with `reason`.
    bool moveAside(std::string& reason);
    // Copies the file and its log aside when the log is damaged, before SQLite rewrites it; false
    // when that failed, and the store must not be opened.
    bool keepDamagedLog();
    void report(std::string message) const;
    void warn(const std::string& text);
    void savingFailed(const std::string& reason);

    // Binds `key`, steps the lookup, and returns the stored type (the row stays current).
    std::optional<ValueType> lookUp(std::string_view key) const;
    // The entry as the journal writes it down (type and value text), or nothing.
    std::optional<StoredValue> stored(std::string_view key) const;
    void checkAgainstJournal();
    bool write(const WriteJournal::Record& record, ValueType type,
               const std::function<void(SqliteStatement&)>& bindValue);
    // Steps a write statement (its own committed transaction), journaled as `record`.
    bool finishWrite(SqliteStatement& statement, std::string_view what, const WriteJournal::Record& record);

    std::filesystem::path path_;
    StoreFiles files_{path_};
    sqlite3* db_ = nullptr;
    // Prepared once for the store's lifetime; each use leaves them reset for the next one.
    mutable SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    mutable std::string lastError_;
    std::optional<std::filesystem::path> movedAsideTo_;
    std::vector<std::string> warnings_;
    bool savingFails_ = false;
    std::optional<std::filesystem::path> damagedEntryKept_;  // where a damaged entry's file was copied
    uint64_t writeCount_ = 0;
    std::unique_ptr<WriteJournal> journal_;
};
