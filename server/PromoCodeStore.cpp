#include "server/PromoCodeStore.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace {
// One prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("promo store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int64_t number) {
        sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    Statement& bind(int index, std::optional<int64_t> number) {
        if (number) return bind(index, *number);
        sqlite3_bind_null(statement_, index);
        return *this;
    }
    // True while there is a row; throws on an error.
    bool step() {
        int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("promo store: ") + sqlite3_errmsg(db_));
    }
    std::string text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
    }
    int64_t number(int column) const { return sqlite3_column_int64(statement_, column); }
    std::optional<int64_t> optionalNumber(int column) const {
        if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
        return number(column);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

PromoCodeStore::Code codeFrom(const Statement& row) {
    return {row.text(0),   row.text(1),   row.optionalNumber(2),
            row.number(3), row.number(4), row.number(5) != 0};
}

constexpr const char* kColumns = "code, value, expires_at, max_redemptions, redemptions, revoked";
}  // namespace

PromoCodeStore::PromoCodeStore(const std::filesystem::path& file) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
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
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("the promo-code file \"" + file.string() + "\" is not usable: " + e.what());
    }
}

PromoCodeStore::~PromoCodeStore() {
    sqlite3_close(db_);
}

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
        Statement insert(
            db_,
            "INSERT INTO promo_codes (code, value, expires_at, max_redemptions, redemptions, revoked)"
            " VALUES (?1, ?2, ?3, ?4, 0, 0) ON CONFLICT(code) DO NOTHING");
        insert.bind(1, code.code)
            .bind(2, code.value)
            .bind(3, code.expiresAt)
            .bind(4, code.maxRedemptions)
            .step();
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
    Statement select(db_, (std::string("SELECT ") + kColumns + " FROM promo_codes ORDER BY code").c_str());
    std::vector<Code> codes;
    while (select.step()) codes.push_back(codeFrom(select));
    return codes;
}

bool PromoCodeStore::revoke(const std::string& code) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE promo_codes SET revoked = 1 WHERE code = ?1");
    update.bind(1, code).step();
    return sqlite3_changes(db_) > 0;
}

PromoCodeStore::Redemption PromoCodeStore::redeem(const std::string& code, int64_t now,
                                                  const std::string& requestId) {
    std::lock_guard lock(mutex_);
    exec("BEGIN IMMEDIATE");
    try {
        if (!requestId.empty()) {
            Statement earlier(db_, "SELECT code, value FROM redemptions WHERE request_id = ?1");
            earlier.bind(1, requestId);
            if (earlier.step()) {
                Redemption repeated = earlier.text(0) == code ? Redemption{Outcome::Redeemed, earlier.text(1)}
                                                              : Redemption{Outcome::RequestReused, ""};
                exec("COMMIT");
                return repeated;
            }
        }
        Statement select(db_,
                         (std::string("SELECT ") + kColumns + " FROM promo_codes WHERE code = ?1").c_str());
        select.bind(1, code);
        Redemption result;
        if (!select.step()) {
            result.outcome = Outcome::Unknown;
        } else {
            const Code found = codeFrom(select);
            if (found.revoked)
                result.outcome = Outcome::Revoked;
            else if (found.expiresAt && now >= *found.expiresAt)
                result.outcome = Outcome::Expired;
            else if (found.redemptions >= found.maxRedemptions)
                result.outcome = Outcome::UsedUp;
            else {
                Statement use(db_, "UPDATE promo_codes SET redemptions = redemptions + 1 WHERE code = ?1");
                use.bind(1, code).step();
                if (!requestId.empty()) {
                    Statement record(db_,
                                     "INSERT INTO redemptions (request_id, code, value, redeemed_at)"
                                     " VALUES (?1, ?2, ?3, ?4)");
                    record.bind(1, requestId).bind(2, code).bind(3, found.value).bind(4, now).step();
                }
                result = {Outcome::Redeemed, found.value};
            }
        }
        exec("COMMIT");
        return result;
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}
