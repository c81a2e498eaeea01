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

    // A last transaction whose write was cut short by the kill: part of a frame past the last
    // commit, which never committed, so nothing is lost.
    std::ofstream(logOf(file), std::ios::binary | std::ios::app) << std::string(1000, '\x17');
    WalLog::Verdict torn = WalLog::check(logOf(file));
    EXPECT_FALSE(torn.damaged) << torn.reason;
    EXPECT_EQ(torn.droppedCommits, 0);
    EXPECT_EQ(torn.keptCommits, sound.keptCommits);
}

// Damaged frames, headers and logs cut short are cases of DamagedStoreTest.
