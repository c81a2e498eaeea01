#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "engine/Utf8Text.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/WriteJournal.hpp"

namespace fs = std::filesystem;

namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before a store opens it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keys and values from outside: quotes, SQL, NUL bytes and non-ASCII text are stored verbatim.
using namespace std::string_literals;
// The s suffix takes the literal's full length. Built from a plain char pointer, the string would
// stop at the NUL and lose its tail.
const std::string kHostileKey = "it's\"; DROP TABLE prefs; --\0tail"s;
const std::string kHostileValue = "caf\xc3\xa9 \xf0\x9f\xa6\x86 ' ; \0 end"s;

}  // namespace

TEST(PreferenceStoreTest, EntriesKeepValueAndTypeAcrossReopen) {
    TempDir dir;
    {
        PreferenceStore store(dir / "prefs.db");
        ASSERT_TRUE(store.isOpen()) << store.lastError();
        EXPECT_TRUE(store.setInt("min", INT_MIN));
        EXPECT_TRUE(store.setInt("max", INT_MAX));
        EXPECT_TRUE(store.setFloat("pinSpeed", 0.1f));
        EXPECT_TRUE(store.setFloat("volume", -80.0f));
        EXPECT_TRUE(store.setString("empty", ""));
        EXPECT_TRUE(store.setString(kHostileKey, kHostileValue));
        // An empty key is a key like another, not a missing one.
        EXPECT_TRUE(store.setInt("", 5));
        EXPECT_TRUE(store.setInt("max", INT_MAX));  // rewriting the same value is fine
    }
    // The first store was closed at the end of its block, so these reads come from the file.
    PreferenceStore store(dir / "prefs.db");
    EXPECT_TRUE(store.lastError().empty()) << store.lastError();
    EXPECT_EQ(store.getInt("min", 0), INT_MIN);
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    // Compared exactly: 0.1f has no exact binary form, yet the very same float must come back.
    EXPECT_EQ(store.getFloat("pinSpeed", 0.0f), 0.1f);
    EXPECT_EQ(store.getFloat("volume", 0.0f), -80.0f);
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.typeOf("empty"), PreferenceStore::ValueType::String);
    EXPECT_EQ(store.getString(kHostileKey), kHostileValue);
    EXPECT_EQ(store.getInt("", 0), 5);
    EXPECT_FALSE(store.hasKey("it's"));  // the key is not cut at its NUL byte
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing", 42), 42);
    EXPECT_EQ(store.getString("missing", "none"), "none");
}

TEST(PreferenceStoreTest, ReadingAnEntryAsAnotherTypeGivesTheDefault) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.db");
    store.setInt("int", 7);
    store.setFloat("float", 2.5f);
    store.setString("string", "12");

    EXPECT_EQ(store.getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int", "def"), "def");
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getString("float", "def"), "def");
    // Text is not parsed: "12" read as an int gives -1, not 12.
    EXPECT_EQ(store.getInt("string", -1), -1);
    EXPECT_EQ(store.getFloat("string", -1.0f), -1.0f);

    // A write with another type replaces the entry and its type.
    store.setFloat("int", 3.0f);
    EXPECT_EQ(store.typeOf("int"), PreferenceStore::ValueType::Float);
    // The earlier int 7 is gone; a key holds one value of one type.
    EXPECT_EQ(store.getInt("int", -1), -1);
    EXPECT_EQ(store.getFloat("int", -1.0f), 3.0f);
}

TEST(PreferenceStoreTest, NanFloatReadsBackAsNan) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.db");
    store.setFloat("volume", std::nanf(""));
    // NaN is unequal even to itself, so EXPECT_EQ could not check it. SQLite turns a NaN bound as
    // a double into NULL, which makes this the float value most easily lost; the default of 1.0f
    // would show that.
    EXPECT_TRUE(std::isnan(store.getFloat("volume", 1.0f)));
}

TEST(PreferenceStoreTest, DeletesLeaveOtherEntriesAndOtherServicesTables) {
    TempDir dir;
    PreferenceStore store(dir / "prefs.db");
    // This table shares the database file with the preferences, so a deleteAll that replaced the
    // file or dropped its tables would lose the row counted at the end.
    ASSERT_TRUE(store.exec(
        "CREATE TABLE IF NOT EXISTS pending_notifications (id INTEGER PRIMARY KEY, fire_at INTEGER)"));
    ASSERT_TRUE(store.exec("INSERT INTO pending_notifications VALUES (1, 100)"));
    store.setInt("a", 1);
    store.setInt("b", 2);

    EXPECT_TRUE(store.deleteKey("a"));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b", 0), 2);

    EXPECT_TRUE(store.deleteAll());
    EXPECT_FALSE(store.hasKey("b"));

    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(store.handle(), "SELECT COUNT(*) FROM pending_notifications", -1, &count, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    // A statement that is still open would keep SQLite from closing the connection when the store
    // is destroyed.
    sqlite3_finalize(count);
}

TEST(PreferenceStoreTest, EntriesWrittenRightBeforeSigkillSurvive) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // The fork comes before this process opens a store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferenceStore store(file);
        // _exit ends the child without running destructors or the rest of the test program. The
        // codes 1 and 2 tell a failed write from a kill that did not take effect.
        if (!store.setInt("gold", 1234) || !store.setString("skin", "Yellow")) _exit(1);
        // SIGKILL cannot be caught, so the store's destructor does not run and the database is not
        // closed in an orderly way.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The entries were only in the write-ahead log, so reopening exercises its recovery.
    EXPECT_TRUE(fs::exists(dir / "prefs.db-wal"));

    PreferenceStore store(file);
    EXPECT_TRUE(store.lastError().empty()) << store.lastError();
    EXPECT_EQ(store.getInt("gold", 0), 1234);
    EXPECT_EQ(store.getString("skin"), "Yellow");
}

TEST(PreferenceStoreTest, KillDuringAStreamOfWritesKeepsEveryCommittedValue) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // Carries the number of each finished round from the child to the parent: [0] is the read end,
    // [1] the write end.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(reports[0]);
        PreferenceStore store(file);
        for (int i = 1;; ++i) {
            // The order matters to the checks at the end: counter is stored before text, and a
            // round is reported after both writes succeeded.
            if (!store.setInt("counter", i) || !store.setString("text", std::to_string(i))) _exit(1);
            // A pipe write as small as an int is not split, so the parent does not read half a
            // number.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // While the parent held a write end of its own, the pipe would not reach end of file after the
    // child's death, and the second read loop would block.
    close(reports[1]);
    // Kill the child while it is writing: after it reported its 40th commit, at whatever point of
    // the next write it happens to be.
    int committed = 0, value = 0;
    while (committed < 40 && read(reports[0], &value, sizeof value) == sizeof value) committed = value;
    // The child may report further rounds before the signal lands. Once it has been reaped, the
    // rest of the pipe is read to its end, so committed becomes the last number reported.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(reports[0], &value, sizeof value) == sizeof value) committed = value;
    close(reports[0]);
    ASSERT_GE(committed, 40);

    PreferenceStore store(file);
    EXPECT_TRUE(store.lastError().empty()) << store.lastError();
    EXPECT_FALSE(store.movedAsideTo());
    const int counter = store.getInt("counter", 0);
    // The kill can land between a write and its report. If 57 was reported last, counter is 57 or
    // 58: at 57 text is 57 too, and at 58 text is 57 or 58, because it is written second.
    EXPECT_GE(counter, committed);
    EXPECT_LE(counter, committed + 1);
    const int text = std::stoi(store.getString("text", "0"));
    EXPECT_TRUE(text == counter || text == counter - 1);
}

// The ways a file is found damaged are cases of DamagedStoreTest.

// A store that cannot keep progress says so in words for the player, once per reason, however
// many writes fail.
TEST(PreferenceStoreTest, AStoreThatCannotSaveWarnsOncePerReason) {
    TempDir dir;
    fs::create_directory(dir / "prefs.db");  // a folder where the file should be
    PreferenceStore closed(dir / "prefs.db");
    EXPECT_FALSE(closed.isOpen());
    EXPECT_TRUE(closed.savingFails());
    ASSERT_EQ(closed.warnings().size(), 1u);
    // With a start position of 0, rfind can match at the beginning alone, so this is a starts-with
    // check. What follows the bracket is left open.
    EXPECT_EQ(closed.warnings()[0].rfind("Progress cannot be saved: prefs.db cannot be opened (", 0), 0u)
        << closed.warnings()[0];
    // The write fails for the reason already given, so the list of warnings does not grow.
    EXPECT_FALSE(closed.setInt("gold", 1));
    EXPECT_EQ(closed.warnings().size(), 1u);

    PreferenceStore store(dir / "other.db");
    ASSERT_TRUE(store.setInt("gold", 1));
    EXPECT_FALSE(store.savingFails());
    ASSERT_TRUE(store.exec("PRAGMA query_only = 1"));  // every later write is refused
    EXPECT_FALSE(store.setInt("gold", 2));
    // The second refusal adds no warning, but lastError moves on to this entry.
    EXPECT_FALSE(store.setString("skin", "Yellow"));
    EXPECT_TRUE(store.savingFails());
    ASSERT_EQ(store.warnings().size(), 1u);
    EXPECT_EQ(store.warnings()[0].rfind("Progress cannot be saved: writing to other.db failed (", 0), 0u)
        << store.warnings()[0];
    EXPECT_NE(store.lastError().find("\"skin\""), std::string::npos) << "the log names the entry";
}

TEST(PreferenceStoreTest, AWarningQuotingDamagedBytesIsValidUtf8) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("gold", 1));
    }
    // One damaged byte in the table's schema: SQLite's message quotes it ("near \"CREAT\xff\"").
    std::string bytes = readBytes(file);
    const size_t schema = bytes.find("CREATE TABLE");
    ASSERT_NE(schema, std::string::npos);
    bytes[schema + 5] = '\xFF';
    writeBytes(file, bytes);
    fs::remove(dir / "prefs.db-wal");
    fs::remove(dir / "prefs.db-shm");

    PreferenceStore store(file);
    ASSERT_FALSE(store.warnings().empty());
    for (const std::string& warning : store.warnings()) {
        EXPECT_TRUE(Utf8Text::isValid(warning)) << warning;
        EXPECT_NO_THROW(nlohmann::json(warning).dump()) << "the run report takes it as it is";
    }
    EXPECT_NE(store.warnings().front().find("CREAT\xEF\xBF\xBD"), std::string::npos)
        << store.warnings().front();
}

// A log cut at a frame whose index is gone as well cannot be told from a last write cut by a kill:
// the commits past the cut were lost without a word (coins among them). With the write journal,
// the store knows what it had committed.
TEST(PreferenceStoreTest, EntriesTheJournalCommittedAndTheStoreLacksAreReported) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    const fs::path journal = dir / "journal.txt";
    {
        PreferenceStore store(file);
        store.journalWrites(std::make_unique<WriteJournal>(journal));
        ASSERT_TRUE(store.setInt("coins", 120));
        ASSERT_TRUE(store.setFloat("volume", 0.5f));
        ASSERT_TRUE(store.setString("skin", "Yellow"));
        ASSERT_TRUE(store.deleteKey("skin"));
    }
    {
        PreferenceStore store(file);
        store.journalWrites(std::make_unique<WriteJournal>(journal));
        EXPECT_TRUE(store.warnings().empty()) << "the store holds what the journal committed";
        // Lost behind the journal's back, as the commits past a cut log are.
        ASSERT_EQ(
            sqlite3_exec(store.handle(), "DELETE FROM prefs WHERE key = 'coins'", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    PreferenceStore store(file);
    EXPECT_TRUE(store.warnings().empty()) << "without its journal the store cannot tell";
    store.journalWrites(std::make_unique<WriteJournal>(journal));
    ASSERT_EQ(store.warnings().size(), 1u);
    EXPECT_EQ(
        store.warnings()[0],
        "Saved progress may be incomplete: 1 entry differs from the write journal (the first: \"coins\").");
}

// SQLite's quick_check does not hold an index against its table: it passed stores whose key
// index no longer matched their entries, which then read as missing.
TEST(PreferenceStoreTest, AStoreWhoseIndexNoLongerMatchesItsEntriesIsDamage) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.setInt("coinsOfThePlayer", 120));
    }
    fs::remove(dir / "prefs.db-wal");
    fs::remove(dir / "prefs.db-shm");
    // The key is in the table's page and in its index's page: only the index's copy is damaged.
    std::string bytes = readBytes(file);
    const size_t inTable = bytes.find("coinsOfThePlayer");
    const size_t inIndex = bytes.find("coinsOfThePlayer", inTable + 1);
    ASSERT_NE(inIndex, std::string::npos);
    ASSERT_NE(inTable / 4096, inIndex / 4096) << "two pages";
    bytes[inIndex] = 'k';
    writeBytes(file, bytes);

    PreferenceStore store(file);
    ASSERT_TRUE(store.movedAsideTo());
    ASSERT_FALSE(store.warnings().empty());
    EXPECT_NE(store.warnings().front().find("integrity check failed"), std::string::npos)
        << store.warnings().front();
    EXPECT_EQ(readBytes(*store.movedAsideTo()), bytes) << "kept as it was found";
}

TEST(PreferenceStoreTest, StaleLogOfADamagedFileMovesWithIt) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // These bytes lack the header that an SQLite file starts with, so the file counts as damaged.
    writeBytes(file, std::string(4096, '\x01'));
    writeBytes(dir / "prefs.db-wal", "stale log");
    PreferenceStore store(file);
    ASSERT_TRUE(store.movedAsideTo());
    // Left in place, the old log would lie beside a new database it does not belong to. It keeps
    // the -wal ending, so it still pairs with the moved file.
    EXPECT_EQ(readBytes(store.movedAsideTo()->string() + "-wal"), "stale log");
    EXPECT_TRUE(store.setInt("gold", 3));
}

TEST(PreferenceStoreTest, SecondDamageInTheSameSecondKeepsBothCopies) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    writeBytes(file, std::string(4096, '\x01'));
    std::optional<fs::path> first;
    {
        PreferenceStore store(file);
        // Copied out of the store, which is gone by the time the second one is built.
        first = store.movedAsideTo();
    }
    // A different filler byte tells the two copies apart, so the reads below show that the second
    // move did not overwrite the first.
    writeBytes(file, std::string(4096, '\x02'));
    PreferenceStore store(file);
    ASSERT_TRUE(first && store.movedAsideTo());
    EXPECT_NE(*first, *store.movedAsideTo());
    EXPECT_EQ(readBytes(*first), std::string(4096, '\x01'));
    EXPECT_EQ(readBytes(*store.movedAsideTo()), std::string(4096, '\x02'));
}

TEST(PreferenceStoreTest, UnopenableFileLeavesAClosedStoreThatGivesDefaults) {
    TempDir dir;
    // The parent folder does not exist, so no file can be made here. That is not damage, and
    // nothing is moved aside.
    const fs::path file = dir / "no-such-folder" / "prefs.db";
    PreferenceStore store(file);
    EXPECT_FALSE(store.isOpen());
    EXPECT_NE(store.lastError().find(file.string()), std::string::npos) << store.lastError();
    EXPECT_FALSE(store.movedAsideTo());
    EXPECT_EQ(store.getInt("gold", 7), 7);
    EXPECT_FALSE(store.setInt("gold", 1));
    EXPECT_FALSE(store.hasKey("gold"));
    // A refused write is not counted.
    EXPECT_EQ(store.writeCount(), 0u);
}

// A game killed while it made its store (between SQLite creating the file and writing its first
// page) left an empty file, which the next start took for damaged progress. A new store is made
// whole under another name and renamed into place, so the store file is never seen empty.
TEST(PreferenceStoreTest, ANewStoreFileIsWrittenWholeBeforeItIsUsed) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    writeBytes(dir / "prefs.db.new", "");  // what a start killed while making its store leaves
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.isOpen()) << store.lastError();
        EXPECT_TRUE(store.warnings().empty());
        EXPECT_GT(fs::file_size(file), 0u) << "written before any entry";
        // The leftover neither hinders making the new store nor stays behind.
        EXPECT_FALSE(fs::exists(dir / "prefs.db.new"));
        EXPECT_TRUE(store.setInt("gold", 5));
    }
    PreferenceStore reopened(file);
    EXPECT_TRUE(reopened.warnings().empty());
    EXPECT_EQ(reopened.getInt("gold", 0), 5);
}
