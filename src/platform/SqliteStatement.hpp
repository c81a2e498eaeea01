#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// One prepared SQLite statement, finalized when it goes: values bound by index, steps, columns
// read back. The one wrapper of every SQLite user: the preference store, the notification
// scheduler, the promo-code service and the soak's checks. It is header-only so that the promo
// service, a program of its own without the game's layers, shares it.
//
// A statement that could not be prepared is empty: ok() is false and error() says why. Binding to
// or stepping an empty statement does nothing (step() answers SQLITE_MISUSE).
class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql, unsigned prepareFlags = 0) : db_(db) {
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), prepareFlags, &statement_,
                               nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db);
            sqlite3_finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~SqliteStatement() { sqlite3_finalize(statement_); }
    SqliteStatement(SqliteStatement&& other) noexcept
        : db_(other.db_),
          statement_(std::exchange(other.statement_, nullptr)),
          error_(std::move(other.error_)),
          bindResult_(other.bindResult_) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept {
        if (this != &other) {
            sqlite3_finalize(statement_);
            db_ = other.db_;
            statement_ = std::exchange(other.statement_, nullptr);
            error_ = std::move(other.error_);
            bindResult_ = other.bindResult_;
        }
        return *this;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    sqlite3_stmt* get() const { return statement_; }
    // Why preparing failed, else the connection's last message.
    std::string error() const { return !error_.empty() || !db_ ? error_ : std::string(sqlite3_errmsg(db_)); }

    // A null view would bind SQL NULL: an empty text is bound as "".
    SqliteStatement& bind(int index, std::string_view text) {
        if (statement_)
            note(sqlite3_bind_text(statement_, index, text.data() ? text.data() : "",
                                   static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    SqliteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    SqliteStatement& bind(int index, int64_t number) {
        if (statement_) note(sqlite3_bind_int64(statement_, index, number));
        return *this;
    }
    SqliteStatement& bind(int index, int number) { return bind(index, static_cast<int64_t>(number)); }
    SqliteStatement& bind(int index, double number) {
        if (statement_) note(sqlite3_bind_double(statement_, index, number));
        return *this;
    }
    // NULL for nothing.
    SqliteStatement& bind(int index, std::optional<int64_t> number) {
        if (number) return bind(index, *number);
        if (statement_) note(sqlite3_bind_null(statement_, index));
        return *this;
    }

    // Whether every value bound since the last reset was taken (a text too big, memory).
    bool bound() const { return bindResult_ == SQLITE_OK; }

    // SQLITE_ROW while there is a row to read, SQLITE_DONE at the end, else SQLite's error code
    // (error() words it).
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }
    // Ready to run again from the start, its values unbound.
    void reset() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        bindResult_ = SQLITE_OK;
    }

    // Columns of the current row, counted from 0.
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    int type(int column) const { return sqlite3_column_type(statement_, column); }
    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::optional<int64_t> optionalInteger(int column) const {
        if (isNull(column)) return std::nullopt;
        return integer(column);
    }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    // The column's text (or blob) with its exact length, embedded NULs kept; "" for NULL.
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }
    // The same for a blob.
    std::string blob(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string();
    }

  private:
    void note(int rc) {
        if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
    int bindResult_ = SQLITE_OK;
};
