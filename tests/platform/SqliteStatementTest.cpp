// The one SQLite statement wrapper: what it does when preparing fails, the values it binds and
// reads back exactly, and how a statement is used again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/SqliteStatement.hpp"

namespace {
// A private in-memory database with one table. Each test declares it before its statements, so
// they are destroyed first: sqlite3_close refuses to close a connection that still has unfinalized
// statements.
struct Database {
    sqlite3* db = nullptr;
    Database() {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE t (k TEXT, n INTEGER, r REAL)", nullptr, nullptr, nullptr);
    }
    ~Database() { sqlite3_close(db); }
};

TEST(SqliteStatementTest, AStatementThatCannotBePreparedIsEmptyAndSaysWhy) {
    Database d;
    SqliteStatement bad(d.db, "SELECT x FROM nowhere");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("no such table: nowhere"), std::string::npos) << bad.error();
    bad.bind(1, int64_t{3});  // harmless
    EXPECT_EQ(bad.step(), SQLITE_MISUSE);
}

TEST(SqliteStatementTest, ValuesGoInAndComeBackExactlyAndAStatementRunsAgainAfterReset) {
    Database d;
    SqliteStatement insert(d.db, "INSERT INTO t (k, n, r) VALUES (?1, ?2, ?3)");
    ASSERT_TRUE(insert.ok()) << insert.error();
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL.
    const std::string withNul("a\0b", 3);
    // Placeholders count from 1, the columns read back below from 0. 1 << 40 does not fit in 32
    // bits, so a narrowed value would show.
    insert.bind(1, withNul).bind(2, int64_t{1} << 40).bind(3, 0.25);
    EXPECT_TRUE(insert.bound());
    EXPECT_EQ(insert.step(), SQLITE_DONE);
    insert.reset();
    // A default string_view has a null pointer, which sqlite3_bind_text would take as NULL, yet it
    // must arrive as empty text. The third value stays unbound: sqlite3_reset alone keeps old
    // bindings, so 0.25 would come back if the wrapper's reset did not clear them.
    insert.bind(1, std::string_view()).bind(2, std::optional<int64_t>());  // "" and NULL
    EXPECT_EQ(insert.step(), SQLITE_DONE);

    SqliteStatement select(d.db, "SELECT k, n, r FROM t ORDER BY rowid");
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_EQ(select.text(0), withNul);
    EXPECT_EQ(select.integer(1), int64_t{1} << 40);
    EXPECT_EQ(select.real(2), 0.25);
    ASSERT_EQ(select.step(), SQLITE_ROW);
    EXPECT_FALSE(select.isNull(0)) << "an empty text is text, not NULL";
    EXPECT_EQ(select.text(0), "");
    EXPECT_EQ(select.optionalInteger(1), std::nullopt);
    EXPECT_TRUE(select.isNull(2)) << "reset cleared the value bound before";
    EXPECT_EQ(select.step(), SQLITE_DONE);

    // Moved, the statement goes with its new owner and is finalized once.
    SqliteStatement moved = std::move(select);
    EXPECT_FALSE(select.ok());
    EXPECT_TRUE(moved.ok());
}

TEST(SqliteStatementTest, AValueTheDatabaseRefusesIsToldByBound) {
    Database d;
    sqlite3_limit(d.db, SQLITE_LIMIT_LENGTH, 8);
    SqliteStatement insert(d.db, "INSERT INTO t (k) VALUES (?1)");
    // 100 bytes are over the length limit set above, so SQLite refuses the value; bound keeps
    // telling of that failure until reset clears it.
    insert.bind(1, std::string(100, 'x'));
    EXPECT_FALSE(insert.bound());
    insert.reset();
    EXPECT_TRUE(insert.bound());
}
}  // namespace
