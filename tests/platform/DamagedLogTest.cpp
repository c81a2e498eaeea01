#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TempDir.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/WalLog.hpp"

namespace fs = std::filesystem;

namespace {
constexpr size_t kFrame = 24 + 4096;  // frame header and a page of the default size

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void flipByte(const fs::path& file, size_t offset) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    f.get(c);
    f.seekp(static_cast<std::streamoff>(offset));
    f.put(static_cast<char>(c ^ 0x5a));
}

// A store whose ten writes are all still in its log: the writer was killed before any checkpoint.
fs::path storeWithTenWritesInItsLog(const TempDir& dir) {
    const fs::path file = dir / "prefs.db";
    const pid_t child = fork();
    if (child == 0) {
        PreferenceStore store(file);
        for (int i = 1; i <= 10; ++i)
            if (!store.setInt("entry" + std::to_string(i), i)) _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return file;
}

fs::path logOf(const fs::path& file) {
    return fs::path(file.string() + "-wal");
}
}  // namespace

TEST(DamagedLogTest, SoundLogsAndTornTailsAreNotDamage) {
    TempDir dir;
    const fs::path file = storeWithTenWritesInItsLog(dir);
    WalLog::Verdict sound = WalLog::check(logOf(file));
    EXPECT_FALSE(sound.damaged) << sound.reason;
    EXPECT_GE(sound.keptCommits, 10);
    EXPECT_FALSE(WalLog::check(dir / "missing-wal").damaged);

    // The last transaction cut short: it never committed, so nothing is lost.
    const std::string bytes = readBytes(logOf(file));
    std::ofstream(logOf(file), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 1000);
    WalLog::Verdict torn = WalLog::check(logOf(file));
    EXPECT_FALSE(torn.damaged) << torn.reason;
    EXPECT_EQ(torn.droppedCommits, 0);
}

TEST(DamagedLogTest, ADamagedFrameOrHeaderIsFoundBeforeSqliteDropsWhatFollows) {
    struct Case {
        const char* name;
        size_t offset;
        const char* reason;
    } cases[] = {
        {"a page in the middle of the log", 32 + 3 * kFrame + 24 + 200, "frame 4 of its write-ahead log"},
        {"the header's checksum", 28, "header of its write-ahead log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = storeWithTenWritesInItsLog(dir);
        flipByte(logOf(file), c.offset);
        const std::string damagedLog = readBytes(logOf(file)), damagedFile = readBytes(file);
        WalLog::Verdict verdict = WalLog::check(logOf(file));
        ASSERT_TRUE(verdict.damaged);
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;

        fs::path aside;
        {
            PreferenceStore store(file);
            ASSERT_TRUE(store.isOpen()) << store.lastError();
            ASSERT_TRUE(store.movedAsideTo());
            aside = *store.movedAsideTo();
            ASSERT_EQ(store.warnings().size(), 1u);
            EXPECT_NE(store.warnings()[0].find("Saved progress may be incomplete"), std::string::npos)
                << store.warnings()[0];
            EXPECT_NE(store.warnings()[0].find(store.movedAsideTo()->filename().string()), std::string::npos);
            EXPECT_FALSE(store.savingFails()) << "the store goes on with what could be read";
            EXPECT_FALSE(store.hasKey("entry10")) << "SQLite dropped the commits after the damage";
            EXPECT_TRUE(store.setInt("later", 1));
        }
        // The store has since rewritten its log; the copies are the damaged files as they were.
        EXPECT_NE(readBytes(logOf(file)), damagedLog);
        EXPECT_EQ(readBytes(aside), damagedFile);
        EXPECT_EQ(readBytes(logOf(aside)), damagedLog);
        PreferenceStore reopened(file);
        EXPECT_TRUE(reopened.warnings().empty()) << "the rewritten log is sound";
    }
}
