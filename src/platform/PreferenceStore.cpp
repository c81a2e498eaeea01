/*
 * Keeps typed key-value preferences in one SQLite table and guards the file that holds them. The
 * constructor looks at the file and its log, then opens it through a chain of checks; a damaged
 * file is moved aside and a fresh one opened once. When that fails db_ stays null, so getters
 * return their fallback and writes return false. Setters and deletes meet in finishWrite, which
 * brackets the commit with journal lines when a journal is installed, while reads go through
 * lookUp. The cached statements are shared between calls, so each use has to end in a reset.
 */
#include "platform/PreferenceStore.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <limits>
#include <set>

#include "engine/LogThrottle.hpp"
#include "engine/Utf8Text.hpp"
#include "platform/WalLog.hpp"

namespace fs = std::filesystem;

namespace {

// The value column has no declared type on purpose of storage: SQLite then keeps each value as it
// was bound. A float 1.0 stays REAL, where a NUMERIC column would turn it into INTEGER and
// getFloat would refuse it. The column also allows NULL, which is how a NaN arrives.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), "
    "value)";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. Comparing the whole code would miss such variants.
bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Statements are cached for the store's lifetime; each use leaves them reset for the next one.
struct ResetOnExit {
    SqliteStatement& statement;
    // A SELECT left on its row keeps a read transaction open, which holds back checkpoints of the
    // write-ahead log. The destructor covers the early returns of the getters too.
    ~ResetOnExit() { statement.reset(); }
};

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : path_(std::move(file)) {
    std::string reason;
    // Starts as Damaged so that an empty file, which is never passed to open(), goes straight to
    // the move aside below.
    OpenOutcome outcome = OpenOutcome::Damaged;
    std::error_code ec;
    if (const std::string odd = files_.notRegularFile(); !odd.empty()) {
        report("could not open preference store " + quoted(path_) + ": " + odd);
        savingFailed(path_.filename().string() + " cannot be opened (" + odd + ")");
        return;
    }
    // SQLite would take an empty file for a new store: a first start, and the progress gone.
    if (files_.isEmptyFile()) {
        reason = "the file is empty (0 bytes)";
    } else if (!keepDamagedLog()) {
        // db_ is still null here, so the store runs on fallbacks and the file and log stay
        // untouched.
        savingFailed(path_.filename().string() + " was not opened, to keep its damaged log unchanged");
        return;
    } else {
        outcome = open(reason);
    }
    if (outcome == OpenOutcome::Damaged) {
        // The connection has to go before its files are renamed. open() lifts the ban on
        // checkpointing only for a Ready store, so this close leaves the log in place to be moved
        // along. For an empty file there is no connection and it does nothing.
        close();
        std::string moveFailure;
        if (!moveAside(moveFailure)) {
            report("preference store " + quoted(path_) + " is damaged (" + reason +
                   ") and could not be moved aside (" + moveFailure + "); nothing was deleted");
            savingFailed(path_.filename().string() + " is damaged and could not be set aside (" +
                         moveFailure + ")");
            return;
        }
        report("preference store " + quoted(path_) + " is damaged (" + reason + "); moved it aside to " +
               quoted(*movedAsideTo_) + " and started a fresh store");
        warn("Saved progress was damaged (" + reason + ") and was set aside as " +
             movedAsideTo_->filename().string() + "; the game starts afresh.");
        // The path is free now, so open() creates a new file. A second Damaged is not moved aside
        // again; it ends in the branch below like any other failure.
        outcome = open(reason);
    }
    if (outcome != OpenOutcome::Ready) {
        close();
        report("could not open preference store " + quoted(path_) + ": " + reason);
        savingFailed(path_.filename().string() + " cannot be opened (" + reason + ")");
        return;
    }
    // SQLite falls back to a read-only connection when the file is write-protected. The store
    // stays open, so saved values can still be read, but the player is warned at once instead of
    // at the first write.
    if (sqlite3_db_readonly(db_, "main") == 1) savingFailed(path_.filename().string() + " is read-only");
}

// Returns whether the file may be opened. SQLite stops replaying a log at the first frame that
// fails its checksum and ignores the rest without an error, and a later checkpoint discards it.
// The evidence therefore has to be copied before any connection exists. It is a copy, not a move,
// so the commits before the damage can still be used.
bool PreferenceStore::keepDamagedLog() {
    const fs::path log = files_.withSuffix("-wal");
    const WalLog::Verdict verdict = WalLog::check(log);
    if (!verdict.damaged) return true;
    const fs::path target = files_.asideName();
    std::error_code ec;
    files_.copyAside(target, ec);
    if (ec) {
        report("preference store " + quoted(path_) + ": " + verdict.reason +
               ", and it could not be copied aside (" + ec.message() + "); it is left as it is");
        return false;
    }
    // Names a copy here, not a moved file. If open() then finds the file itself damaged, moveAside
    // replaces this with the new target.
    movedAsideTo_ = target;
    report("preference store " + quoted(path_) + ": " + verdict.reason + "; copied the file and its log to " +
           quoted(target) + " before opening it");
    warn("Saved progress may be incomplete: " + verdict.reason + ". The damaged files were kept as " +
         target.filename().string() + ".");
    return true;
}

PreferenceStore::~PreferenceStore() {
    close();
}

PreferenceStore::OpenOutcome PreferenceStore::open(std::string& reason) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing counts as present
    // and is left to SQLite.
    if (!fs::exists(fs::symlink_status(path_, ec))) files_.createFresh(kCreateTable);
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it holds the message;
        // db_ is null only when none could be allocated. The constructor closes it on this path.
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenOutcome::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be sound, closing must not touch it: a close normally
    // checkpoints the log into the file and deletes the log, which would wipe the log of a damaged
    // file before it is moved aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another process of the game may hold the file for a moment; wait rather than fail.
    sqlite3_busy_timeout(db_, 5000);
    // The order matters: the first two checks only read, and prepareSchema is the first step that
    // may change the file. Each step runs only after the one before it gave Ready, so a foreign or
    // broken database is set aside unaltered.
    OpenOutcome outcome = checkIntegrity(reason);
    if (outcome == OpenOutcome::Ready) outcome = checkSchema(reason);
    if (outcome == OpenOutcome::Ready) outcome = prepareSchema(reason);
    if (outcome == OpenOutcome::Ready) outcome = prepareStatements(reason);
    if (outcome == OpenOutcome::Ready) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return outcome;
}

PreferenceStore::OpenOutcome PreferenceStore::checkIntegrity(std::string& reason) {
    // The full check: the store is small, and quick_check passes a broken index.
    SqliteStatement check(db_, "PRAGMA integrity_check(1)");
    // SQLite reads the file lazily, so one that is no database at all passes sqlite3_open_v2 and
    // fails here first, with SQLITE_NOTADB. The argument 1 ends the check at the first problem,
    // and a sound file gives the single row "ok".
    if (!check.ok() || check.step() != SQLITE_ROW) return failure(reason);
    const std::string verdict = check.text(0);
    if (verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Ready;
}

// Must be called right after the failing SQLite call, since the next call on the connection
// replaces the error. Only damage codes lead to a move aside: a file locked past the time-out
// gives SQLITE_BUSY, hence Failed, and stays where it is.
PreferenceStore::OpenOutcome PreferenceStore::failure(std::string& reason) const {
    reason = sqlite3_errmsg(db_);
    return isDamageCode(sqlite3_extended_errcode(db_)) ? OpenOutcome::Damaged : OpenOutcome::Failed;
}

// Read-only, so that a database which is not ours is set aside exactly as it was found.
PreferenceStore::OpenOutcome PreferenceStore::checkSchema(std::string& reason) {
    SqliteStatement columns(db_, "SELECT name FROM pragma_table_info('prefs')");
    if (!columns.ok()) return failure(reason);
    std::set<std::string> names;
    int rc;
    while ((rc = columns.step()) == SQLITE_ROW) names.insert(columns.text(0));
    if (rc != SQLITE_DONE) return failure(reason);
    // A missing table gives no rows and is accepted, because prepareSchema creates it. Column
    // order does not matter, but the names must match exactly: key, type, value and a fourth
    // column count as damage.
    if (!names.empty() && names != std::set<std::string>{"key", "type", "value"}) {
        reason = "its prefs table is not a preference table";
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Ready;
}

PreferenceStore::OpenOutcome PreferenceStore::prepareSchema(std::string& reason) {
    // WAL + FULL: each commit is synced to the log before the write returns, so neither a killed
    // process nor a power cut loses a committed entry, and readers never see a torn write.
    SqliteStatement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.ok() || journal.step() != SQLITE_ROW) return failure(reason);
    if (journal.text(0) != "wal") {
        // Still crash-safe with a rollback journal and synchronous=FULL, only slower.
        std::cerr << "ferrowin: preference store " << quoted(path_)
                  << " cannot use a write-ahead log here; using a rollback journal\n";
    }
    journal = SqliteStatement();  // finalized before the next pragma
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(reason);
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return failure(reason);
    return OpenOutcome::Ready;
}

// Runs after the table exists, because SQLite resolves table and column names while preparing. The
// upsert replaces type and value together, so a key that changes from int to string never keeps
// its old type.
PreferenceStore::OpenOutcome PreferenceStore::prepareStatements(std::string& reason) {
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&select_, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        *statement = SqliteStatement(db_, sql, SQLITE_PREPARE_PERSISTENT);
        if (!statement->ok()) return failure(reason);
    }
    return OpenOutcome::Ready;
}

// May be called repeatedly: the constructor's failure paths use it and the destructor calls it
// again. Afterwards db_ is null, which the public reads and writes test first.
void PreferenceStore::close() {
    for (SqliteStatement* statement : {&select_, &upsert_, &delete_, &deleteAll_})
        *statement = SqliteStatement();  // finalized before the connection closes
    if (db_ != nullptr) {
        // v2: a service that still holds a statement on handle() delays the close instead of
        // making it fail.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Files are copied aside at the first damaged entry and later calls name that same copy. If
// copying fails, damagedEntryKept_ stays empty and the next call tries again. The `restored` flag
// only picks the wording; nothing is restored here.
void PreferenceStore::entryDamaged(const std::string& what, bool restored) {
    if (!db_) return;
    if (!damagedEntryKept_) {
        const fs::path target = files_.asideName();
        std::error_code ec;
        files_.copyAside(target, ec);
        if (ec) {
            report("preference store " + quoted(path_) + ": " + what +
                   ", and it could not be copied aside (" + ec.message() + ")");
        } else {
            damagedEntryKept_ = target;
            report("preference store " + quoted(path_) + ": " + what + "; copied the file and its log to " +
                   quoted(target) + " before anything rewrites it");
        }
    }
    const std::string kept =
        damagedEntryKept_ ? " The damaged files were kept as " + damagedEntryKept_->filename().string() + "."
                          : "";
    warn("Saved progress was damaged (" + what + ")" +
         (restored ? "; its last saved value was restored from the write journal."
                   : "; it reads as missing.") +
         kept);
}

// Reads the journal file anew on each call. Gives nothing without a journal, for a key with no
// committed line, or when its last committed state is empty or not a string.
std::optional<std::string> PreferenceStore::journaledString(std::string_view key) const {
    if (!journal_) return std::nullopt;
    const JournalReplay replay(WriteJournal::read(journal_->file()));
    auto found = replay.keys().find(std::string(key));
    if (found == replay.keys().end() || !found->second.committed) return std::nullopt;
    // A committed line's state comes first; the writes after it were never finished.
    const StoredState& last = found->second.allowed.front();
    if (!last || last->type != static_cast<int>(ValueType::String)) return std::nullopt;
    return last->text;
}

// Takes ownership, and compares the store with the old journal lines before any write is added
// through this object. Passing null ends journaling.
void PreferenceStore::journalWrites(std::unique_ptr<WriteJournal> journal) {
    journal_ = std::move(journal);
    if (journal_ && db_) checkAgainstJournal();
}

// Puts the value into the journal's text form so that both sides compare alike. The getters repeat
// the look-up, because typeOf has already reset select_ when it returns.
std::optional<StoredValue> PreferenceStore::stored(std::string_view key) const {
    const std::optional<ValueType> type = typeOf(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case ValueType::Int:
            return StoredValue{0, WriteJournal::intText(getInt(key))};
        case ValueType::Float:
            return StoredValue{1, WriteJournal::floatText(getFloat(key))};
        case ValueType::String:
            break;
    }
    return StoredValue{2, getString(key)};
}

// Only reports; neither store nor journal is changed. A key without a committed line is skipped,
// as there is nothing certain to compare it with.
void PreferenceStore::checkAgainstJournal() {
    const JournalReplay replay(WriteJournal::read(journal_->file()));
    size_t differ = 0;
    std::string first;
    for (const auto& [key, expectation] : replay.keys()) {
        if (!expectation.committed || expectation.allows(stored(key))) continue;
        // The count is tested before it is raised, so only the first mismatch is named: with three
        // differing keys the message says "3 entries differ" and quotes the first.
        if (differ++ == 0) first = key;
    }
    if (differ == 0) return;
    const std::string what = std::to_string(differ) + (differ == 1 ? " entry differs" : " entries differ") +
                             " from the write journal (the first: \"" + WriteJournal::escape(first) + "\")";
    report("preference store " + quoted(path_) + ": " + what);
    warn("Saved progress may be incomplete: " + what + ".");
}

bool PreferenceStore::moveAside(std::string& reason) {
    const fs::path target = files_.asideName();
    bool fileMoved = false;
    const bool moved = files_.moveAside(target, reason, fileMoved);
    // Follows fileMoved, not the overall result, so the new place of the file is known even if the
    // move as a whole is reported as failed.
    if (fileMoved) movedAsideTo_ = target;
    return moved;
}

void PreferenceStore::report(std::string message) const {
    lastError_ = Utf8Text::valid(message);
    std::cerr << "ferrowin: " << lastError_ << "\n";
}

void PreferenceStore::warn(const std::string& message) {
    // SQLite's messages may quote damaged bytes: the banner and the run report take only UTF-8.
    const std::string text = Utf8Text::valid(message);
    if (std::find(warnings_.begin(), warnings_.end(), text) == warnings_.end()) warnings_.push_back(text);
}

// Sets savingFails_ and leaves it set: a later successful write does not clear it. The search has
// to come before warn(), which adds the text; the other way round it would always be found and
// stderr would stay silent. A different reason makes a different text and is printed as well.
void PreferenceStore::savingFailed(const std::string& reason) {
    savingFails_ = true;
    const std::string text = Utf8Text::valid("Progress cannot be saved: " + reason);
    // Said once on stderr, however many writes fail the same way.
    if (std::find(warnings_.begin(), warnings_.end(), text) == warnings_.end())
        std::cerr << "ferrowin: " << text << "\n";
    warn(text);
}

// Needs an open store and leaves select_ on the found row, so that the caller can read column 1.
// The caller must hold a ResetOnExit until it has done so.
std::optional<PreferenceStore::ValueType> PreferenceStore::lookUp(std::string_view key) const {
    select_.bind(1, key);
    const int rc = select_.step();
    if (rc == SQLITE_ROW) {
        const int64_t type = select_.integer(0);
        // The cast is made only for 0 to 2. A row with type 7 reads as missing, so hasKey says
        // false for it too.
        if (type >= 0 && type <= 2) return static_cast<ValueType>(type);
        return std::nullopt;
    }
    if (rc != SQLITE_DONE) {
        // A failing disk fails every read: the log hears of it once a minute.
        lastError_ = Utf8Text::valid("could not read \"" + std::string(key) + "\" from " + quoted(path_) +
                                     ": " + sqlite3_errmsg(db_));
        LogThrottle::standardError().say("preference store read", lastError_);
    }
    return std::nullopt;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
    if (db_ == nullptr) return fallback;
    ResetOnExit reset{select_};
    // lookUp must run first, as it places the statement on the row that type(1) inspects; the ||
    // keeps that order. A missing key gives an empty optional, which differs from every type and
    // so yields the fallback.
    if (lookUp(key) != ValueType::Int || select_.type(1) != SQLITE_INTEGER) return fallback;
    const int64_t value = select_.integer(1);
    // SQLite integers have 64 bits. A stored 2147483648 gives the fallback instead of wrapping to
    // a negative number.
    if (value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    if (db_ == nullptr) return fallback;
    ResetOnExit reset{select_};
    if (lookUp(key) != ValueType::Float) return fallback;
    // SQLite stores a NaN as NULL; give the NaN back rather than a made-up number.
    if (select_.isNull(1)) return std::numeric_limits<float>::quiet_NaN();
    if (select_.type(1) != SQLITE_FLOAT) return fallback;
    return static_cast<float>(select_.real(1));
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    if (db_ == nullptr) return std::string(fallback);
    ResetOnExit reset{select_};
    if (lookUp(key) != ValueType::String || select_.type(1) != SQLITE_TEXT) return std::string(fallback);
    return select_.text(1);
}

// Looks at the type column alone. A row marked Int whose value is text exists here, yet getInt
// returns its fallback.
bool PreferenceStore::hasKey(std::string_view key) const {
    return typeOf(key).has_value();
}

std::optional<PreferenceStore::ValueType> PreferenceStore::typeOf(std::string_view key) const {
    if (db_ == nullptr) return std::nullopt;
    ResetOnExit reset{select_};
    return lookUp(key);
}

bool PreferenceStore::setInt(std::string_view key, int value) {
    return write({std::string(key), WriteJournal::Kind::Int, WriteJournal::intText(value)}, ValueType::Int,
                 [value](SqliteStatement& s) { s.bind(3, value); });
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    return write({std::string(key), WriteJournal::Kind::Float, WriteJournal::floatText(value)},
                 ValueType::Float, [value](SqliteStatement& s) { s.bind(3, static_cast<double>(value)); });
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    return write({std::string(key), WriteJournal::Kind::String, std::string(value)}, ValueType::String,
                 [value](SqliteStatement& s) { s.bind(3, value); });
}

bool PreferenceStore::write(const WriteJournal::Record& record, ValueType type,
                            const std::function<void(SqliteStatement&)>& bindValue) {
    const std::string_view key = record.key;
    if (db_ == nullptr) {
        lastError_ =
            "preference store " + quoted(path_) + " is not open; \"" + std::string(key) + "\" was not saved";
        return false;
    }
    ResetOnExit reset{upsert_};
    upsert_.bind(2, static_cast<int>(type)).bind(1, key);
    bindValue(upsert_);
    // Stepping with a failed binding would save the wrong thing, since SQLite treats an unbound
    // parameter as NULL. Leaving before finishWrite also means the journal gets no line for this
    // write.
    if (!upsert_.bound()) {
        lastError_ =
            "could not save \"" + std::string(key) + "\" in " + quoted(path_) + ": " + sqlite3_errmsg(db_);
        savingFailed("writing to " + path_.filename().string() + " failed (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    return finishWrite(upsert_, "\"" + std::string(key) + "\"", record);
}

// Deleting a key that does not exist still succeeds: the statement finishes without touching a
// row, true is returned and writeCount_ goes up.
bool PreferenceStore::deleteKey(std::string_view key) {
    if (db_ == nullptr) return false;
    ResetOnExit reset{delete_};
    delete_.bind(1, key);
    return finishWrite(delete_, "the deletion of \"" + std::string(key) + "\"",
                       {std::string(key), WriteJournal::Kind::Delete, ""});
}

bool PreferenceStore::deleteAll() {
    if (db_ == nullptr) return false;
    ResetOnExit reset{deleteAll_};
    return finishWrite(deleteAll_, "the deletion of all entries", {"", WriteJournal::Kind::DeleteAll, ""});
}

// The journal hears of the write before SQLite does. If the process dies between begin and end,
// the unfinished line shows that the entry may hold either the old or the new state. end() is also
// called after a failure, so a refused write is not mistaken for an interrupted one.
bool PreferenceStore::finishWrite(SqliteStatement& statement, std::string_view what,
                                  const WriteJournal::Record& record) {
    if (journal_) journal_->begin(record);
    // Outside an explicit transaction each statement commits on its own before step returns.
    const bool committed = statement.step() == SQLITE_DONE;
    if (journal_) journal_->end(committed);
    if (!committed) {
        // The error text is read while the statement is still unreset; the caller's ResetOnExit
        // runs after this function returns.
        lastError_ =
            "could not save " + std::string(what) + " in " + quoted(path_) + ": " + sqlite3_errmsg(db_);
        savingFailed("writing to " + path_.filename().string() + " failed (" + sqlite3_errmsg(db_) + ")");
        return false;
    }
    ++writeCount_;
    return true;
}

// Runs SQL outside the journal and without raising writeCount_. With several statements in `sql`,
// SQLite stops at the first failure, and earlier ones stay committed unless the text opened a
// transaction.
bool PreferenceStore::exec(const char* sql) {
    if (db_ == nullptr) return false;
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        report("SQL on " + quoted(path_) + " failed: " + (message != nullptr ? message : "unknown error"));
        // SQLite allocated the message, so it must be released with sqlite3_free, after report()
        // has used it. Null is allowed.
        sqlite3_free(message);
        return false;
    }
    return true;
}
