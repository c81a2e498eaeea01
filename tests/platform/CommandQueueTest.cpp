#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "TempDir.hpp"
#include "platform/CommandQueue.hpp"

namespace {

TEST(CommandQueueTest, RunsCommandsInOrderFromTheirArgumentsWithoutAShell) {
    TempDir dir;
    const std::string log = (dir / "log").string();
    std::mutex mutex;
    std::vector<CommandQueue::Outcome> outcomes;
    {
        CommandQueue queue([&](const CommandQueue::Outcome& o) {
            // The vector is read below without this lock, but only once the queue is idle and
            // destroyed.
            std::lock_guard lock(mutex);
            outcomes.push_back(o);
        });
        // A shell would run the second half of the first argument; here it is only a word.
        queue.run(
            {"sh", "-c", "printf '%s\\n' \"$0\" >> " + log, "one; touch " + (dir / "injected").string()});
        // The word after the script becomes the shell's `$0`, so "two" is logged before the exit
        // with 3.
        queue.run({"sh", "-c", "printf '%s\\n' \"$0\" >> " + log + "; echo trouble >&2; exit 3", "two"});
        queue.run({"no-such-program-anywhere"});
        queue.waitIdle();
    }
    std::ifstream in(log);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "one; touch " + (dir / "injected").string());
    EXPECT_EQ(second, "two");
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].exitCode, 0);
    EXPECT_EQ(outcomes[1].exitCode, 3);
    EXPECT_EQ(outcomes[1].errors, "trouble\n");
    EXPECT_FALSE(outcomes[2].started);
    EXPECT_NE(outcomes[2].errors.find("no-such-program-anywhere"), std::string::npos);
}

TEST(CommandQueueTest, ACommandPastItsTimeLimitIsStopped) {
    // A limit of zero has passed long before the sleep could end; with no exit status of its own,
    // the outcome carries -1.
    const CommandQueue::Outcome o = CommandQueue::runNow({"sleep", "30"}, std::chrono::milliseconds(0));
    EXPECT_TRUE(o.started);
    EXPECT_TRUE(o.timedOut);
    EXPECT_EQ(o.exitCode, -1);
}

// A queue of commands that do not end once held the game's exit for their limit each.
TEST(CommandQueueTest, ItsEndGivesTheQueuedCommandsAFewSecondsInAll) {
    std::mutex mutex;
    std::vector<CommandQueue::Outcome> outcomes;
    {
        CommandQueue queue(
            [&](const CommandQueue::Outcome& o) {
                std::lock_guard lock(mutex);
                outcomes.push_back(o);
            },
            std::chrono::milliseconds(50), std::chrono::milliseconds(0));
        for (int i = 0; i < 100; ++i) queue.run({"sleep", "30"});
    }
    ASSERT_EQ(outcomes.size(), 100u) << "every command is heard of";
    // At most the one running when the queue ended was started (and stopped at its own limit).
    int started = 0;
    for (const CommandQueue::Outcome& o : outcomes) {
        started += o.started;
        EXPECT_TRUE(o.started ? o.timedOut : o.errors == "not run: the game was ending") << o.errors;
    }
    EXPECT_LE(started, 1);
    EXPECT_FALSE(outcomes.back().started);
}

}  // namespace
