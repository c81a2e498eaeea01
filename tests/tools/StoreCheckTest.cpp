#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "GameRun.hpp"
#include "SoakSession.hpp"
#include "StoreCheck.hpp"
#include "TempDir.hpp"

namespace fs = std::filesystem;

// The soak's check must catch a store that lost what its journal says was committed: a folder
// the real game was killed in, then changed the ways a faulty store would change it.
namespace {
void sql(const fs::path& store, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreCheckTest : public testing::Test {
  protected:
    // One game killed while committing its 40th write of the developer strip's session
    // (levels opened, the store cleared, levels opened again), shared by the cases.
    static void SetUpTestSuite() {
        killed_ = new TempDir;
        const SoakSession session = SoakSession::all(FERROWIN_SOAK_DIR)[3];
        ASSERT_EQ(session.name, "menu-developer");
        std::string error;
        ASSERT_TRUE(SoakSession::prepareFolder(killed_->path(), error)) << error;
        const GameRun::Outcome outcome = GameRun::play(
            FERROWIN_BINARY, session.arguments(killed_->path(), fs::path(FERROWIN_SOAK_DIR) / "levels", 1),
            *killed_ / "journal.txt", *killed_ / "game.log", {GameRun::Moment::DuringCommit, {}, 40});
        ASSERT_TRUE(outcome.killed) << outcome.error << " exit " << outcome.exitCode;
    }
    static void TearDownTestSuite() {
        delete killed_;
        killed_ = nullptr;
    }

    // A copy of the killed folder, to damage.
    fs::path copy() {
        fs::copy(killed_->path(), dir_.path() / "data", fs::copy_options::recursive);
        return dir_.path() / "data";
    }

    static TempDir* killed_;
    TempDir dir_;
};
TempDir* StoreCheckTest::killed_ = nullptr;
}  // namespace

TEST_F(StoreCheckTest, TheStoreAsTheKillLeftItHoldsEveryJournaledEntry) {
    const fs::path data = copy();
    const StoreCheck::Verdict verdict = StoreCheck::run(data / "prefs.db", data / "journal.txt");
    EXPECT_TRUE(verdict.sound()) << verdict.problems.front();
    EXPECT_EQ(verdict.lostEntries, 0u);
    EXPECT_GE(verdict.checkedEntries, 30u) << "the levels opened before the kill";
}

TEST_F(StoreCheckTest, AStoreThatLostOrChangedAnEntryIsCaught) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> fault;
        size_t lost;  // at least this many
        std::string problem;
    } cases[] = {
        {"an entry dropped",
         [](const fs::path& d) { sql(d / "prefs.db", "DELETE FROM prefs WHERE key = 'isLevelOpen5'"); }, 1,
         "lost entry \"isLevelOpen5\": the journal says int 1, the store has nothing"},
        {"a value changed",
         [](const fs::path& d) {
             sql(d / "prefs.db", "UPDATE prefs SET value = 0 WHERE key = 'isLevelOpen5'");
         },
         1, "lost entry \"isLevelOpen5\": the journal says int 1, the store has int 0"},
        {"a type changed",
         [](const fs::path& d) {
             sql(d / "prefs.db", "UPDATE prefs SET type = 2, value = '1' WHERE key = 'isLevelOpen5'");
         },
         1, "the store has string \"1\""},
        {"an encrypted entry changed",
         [](const fs::path& d) {
             sql(d / "prefs.db", "UPDATE prefs SET value = value || 'x' WHERE length(key) = 64");
         },
         1, "lost entry"},
        {"every entry dropped", [](const fs::path& d) { sql(d / "prefs.db", "DELETE FROM prefs"); }, 30,
         "lost entry"},
        {"an entry no write put there",
         [](const fs::path& d) { sql(d / "prefs.db", "INSERT INTO prefs VALUES ('coins', 0, 999)"); }, 0,
         "entry \"coins\" (int 999) was put there by no journaled write"},
        {"the file replaced by other bytes",
         [](const fs::path& d) {
             fs::remove(d / "prefs.db-wal");
             std::ofstream(d / "prefs.db", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
         },
         30, "the store was found damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path() / "data");
        const fs::path data = copy();
        c.fault(data);
        const StoreCheck::Verdict verdict = StoreCheck::run(data / "prefs.db", data / "journal.txt");
        ASSERT_FALSE(verdict.sound());
        EXPECT_GE(verdict.lostEntries, c.lost);
        if (c.lost <= 1) {
            EXPECT_LE(verdict.lostEntries, 3u) << "only what was changed";
        }
        bool named = false;
        for (const std::string& problem : verdict.problems)
            named = named || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << c.problem << " not among, first: " << verdict.problems.front();
    }
}

// A write whose commit returned but whose line was cut by the kill may be in the store or not.
TEST_F(StoreCheckTest, AWriteUnderWayMayHaveReachedTheStoreOrNot) {
    for (bool reached : {false, true}) {
        SCOPED_TRACE(reached);
        fs::remove_all(dir_.path() / "data");
        const fs::path data = copy();
        // As the next run of the game would, the journal first ends the line the kill cut.
        WriteJournal(data / "journal.txt").begin({"isLevelOpen5", WriteJournal::Kind::Int, "7"});
        if (reached) sql(data / "prefs.db", "UPDATE prefs SET value = 7 WHERE key = 'isLevelOpen5'");
        const StoreCheck::Verdict verdict = StoreCheck::run(data / "prefs.db", data / "journal.txt");
        EXPECT_TRUE(verdict.sound()) << verdict.problems.front();
        sql(data / "prefs.db", "UPDATE prefs SET value = 8 WHERE key = 'isLevelOpen5'");
        EXPECT_EQ(StoreCheck::run(data / "prefs.db", data / "journal.txt").lostEntries, 1u)
            << "neither value";
    }
}
