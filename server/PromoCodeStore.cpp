/*
 * Keeps promo codes and the record of their uses in SQLite, over one connection guarded by mutex_.
 * Statements are made by prepared and run by nextRow, both of which turn SQLite errors into
 * exceptions; add reports these through `error`, while list, revoke and redeem let them out.
 * redeem does its reads and writes in one transaction, so a use is counted and recorded together
 * or not at all.
 */
#include "server/PromoCodeStore.hpp"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/SqliteStatement.hpp"

namespace {
// The promo store reports every SQLite failure by throwing.
SqliteStatement prepared(sqlite3* db, const std::string& sql) {
    SqliteStatement statement(db, sql);
    if (!statement.ok()) throw std::runtime_error("promo store: " + statement.error());
    return statement;
}

// True while there is a row.
bool nextRow(SqliteStatement& statement) {
    // Stepping is what executes a statement, so writes go through here too, although they yield no
    // row.
    const int rc = statement.step();
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error("promo store: " + statement.error());
}

// Reads by position, counted from 0, so the order must match kColumns and the fields of Code.
PromoCodeStore::Code codeFrom(const SqliteStatement& row) {
    return {row.text(0),    row.text(1),    row.optionalInteger(2),
            row.integer(3), row.integer(4), row.integer(5) != 0};
}

constexpr const char* kColumns = "code, value, expires_at, max_redemptions, redemptions, revoked";
}  // namespace

PromoCodeStore::PromoCodeStore(const std::filesystem::path& file) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails: the message has to be read
        // before the close, and the handle still needs closing.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the promo-code file \"" + file.string() + "\": " + message);
    }
    sqlite3_busy_timeout(db_, 2000);  // the command line may write while the server runs
    try {
        exec("PRAGMA journal_mode=WAL");
        exec(
            "CREATE TABLE IF NOT EXISTS promo_codes ("
            " code TEXT PRIMARY KEY NOT NULL,"
            " value TEXT NOT NULL,"
            " expires_at INTEGER,"
            " max_redemptions INTEGER NOT NULL,"
            " redemptions INTEGER NOT NULL DEFAULT 0,"
            " revoked INTEGER NOT NULL DEFAULT 0)");
        // The game's request id of each use spent, so that a retried request gets the same answer.
        exec(
            "CREATE TABLE IF NOT EXISTS redemptions ("
            " request_id TEXT PRIMARY KEY NOT NULL,"
            " code TEXT NOT NULL,"
            " value TEXT NOT NULL,"
            " redeemed_at INTEGER NOT NULL)");
    } catch (const std::runtime_error& e) {
        // The destructor doesn't run when a constructor throws, so the connection is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("the promo-code file \"" + file.string() + "\" is not usable: " + e.what());
    }
}

PromoCodeStore::~PromoCodeStore() {
    sqlite3_close(db_);
}

// Takes no lock itself: redeem calls it with mutex_ held, and locking that again would deadlock.
void PromoCodeStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

bool PromoCodeStore::add(const Code& code, std::string& error) {
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement insert = prepared(
            db_,
            "INSERT INTO promo_codes (code, value, expires_at, max_redemptions, redemptions, revoked)"
            " VALUES (?1, ?2, ?3, ?4, 0, 0) ON CONFLICT(code) DO NOTHING");
        // Only these four fields are stored; a new code starts with 0 redemptions and not revoked,
        // whatever `code` says.
        insert.bind(1, code.code).bind(2, code.value).bind(3, code.expiresAt).bind(4, code.maxRedemptions);
        nextRow(insert);
        // A conflict isn't an error but an insert of 0 rows. The count belongs to the connection,
        // so the lock must still be held when it is read.
        if (sqlite3_changes(db_) == 0) {
            error = "the code \"" + code.code + "\" exists already";
            return false;
        }
        return true;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
}

std::vector<PromoCodeStore::Code> PromoCodeStore::list() const {
    std::lock_guard lock(mutex_);
    SqliteStatement select =
        prepared(db_, std::string("SELECT ") + kColumns + " FROM promo_codes ORDER BY code");
    std::vector<Code> codes;
    while (nextRow(select)) codes.push_back(codeFrom(select));
    return codes;
}

bool PromoCodeStore::revoke(const std::string& code) {
    std::lock_guard lock(mutex_);
    SqliteStatement update = prepared(db_, "UPDATE promo_codes SET revoked = 1 WHERE code = ?1");
    update.bind(1, code);
    nextRow(update);
    // SQLite counts matched rows, so revoking a code twice returns true both times.
    return sqlite3_changes(db_) > 0;
}

PromoCodeStore::Redemption PromoCodeStore::redeem(const std::string& code, int64_t now,
                                                  const std::string& requestId) {
    std::lock_guard lock(mutex_);
    // Takes the write lock before anything is read, so no other process can spend a use between
    // the check and the update. It stands outside the try because a failed BEGIN leaves nothing to
    // roll back.
    exec("BEGIN IMMEDIATE");
    try {
        // Looked up before the code's own state, so a retry still succeeds after the code was
        // revoked, expired or used up. With one use allowed, id "r1" gets the value, "r1" again
        // gets it with the count still 1, and "r2" gets UsedUp.
        if (!requestId.empty()) {
            SqliteStatement earlier =
                prepared(db_, "SELECT code, value FROM redemptions WHERE request_id = ?1");
            earlier.bind(1, requestId);
            if (nextRow(earlier)) {
                Redemption repeated = earlier.text(0) == code ? Redemption{Outcome::Redeemed, earlier.text(1)}
                                                              : Redemption{Outcome::RequestReused, ""};
                exec("COMMIT");
                return repeated;
            }
        }
        SqliteStatement select =
            prepared(db_, std::string("SELECT ") + kColumns + " FROM promo_codes WHERE code = ?1");
        select.bind(1, code);
        Redemption result;
        if (!nextRow(select)) {
            result.outcome = Outcome::Unknown;
        } else {
            const Code found = codeFrom(select);
            // The first match decides: a code both revoked and expired is Revoked. With expiry
            // 1000, time 999 passes and 1000 is Expired; without an expiry that test is skipped.
            if (found.revoked)
                result.outcome = Outcome::Revoked;
            else if (found.expiresAt && now >= *found.expiresAt)
                result.outcome = Outcome::Expired;
            else if (found.redemptions >= found.maxRedemptions)
                result.outcome = Outcome::UsedUp;
            else {
                SqliteStatement use =
                    prepared(db_, "UPDATE promo_codes SET redemptions = redemptions + 1 WHERE code = ?1");
                use.bind(1, code);
                nextRow(use);
                // Only a spent use is recorded, so an id whose attempt was refused can be tried
                // again, even with another code.
                if (!requestId.empty()) {
                    SqliteStatement record =
                        prepared(db_,
                                 "INSERT INTO redemptions (request_id, code, value, redeemed_at)"
                                 " VALUES (?1, ?2, ?3, ?4)");
                    record.bind(1, requestId).bind(2, code).bind(3, found.value).bind(4, now);
                    nextRow(record);
                }
                result = {Outcome::Redeemed, found.value};
            }
        }
        // Refusals come through here too; they wrote nothing, but the transaction must end before
        // the next BEGIN.
        exec("COMMIT");
        return result;
    } catch (...) {
        // Undoes a use already counted when recording it fails, and frees the connection for the
        // next transaction.
        exec("ROLLBACK");
        throw;
    }
}
