/*
 * Runs the promo command line inside the test process, with streams in place of the terminal, and
 * checks exit codes, messages and what lands in the database file. In these tests 0 is success, 1
 * a well-formed command that could not be carried out, and 2 a command line that is itself wrong.
 * The last test starts the real server program as a child process, to cover its output and its
 * reaction to a signal.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "RunningPromoServer.hpp"
#include "TempDir.hpp"
#include "server/PromoCodeStore.hpp"
#include "server/PromoCommandLine.hpp"

namespace {
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The callback handed over for a server does nothing. The output is read after the command has
// returned, so a serve command must fail in order to come back with an outcome.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = PromoCommandLine::run(args, out, err, [](PromoServer&) {});
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(PromoCommandLineTest, CodesAreAddedListedAndRevoked) {
    TempDir dir;
    const std::string db = (dir / "promo.db").string();
    EXPECT_EQ(run({"add", "--db", db, "--code", "SPRING-25", "--value", "250 coins", "--uses", "100",
                   "--expires", "2030-06-30"})
                  .code,
              0);
    EXPECT_EQ(run({"add", "--db", db, "--code", "ONCE-1", "--value", "Golden duck"}).code, 0);
    Outcome again = run({"add", "--db", db, "--code", "ONCE-1", "--value", "x"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
    EXPECT_EQ(run({"revoke", "--db", db, "--code", "ONCE-1"}).code, 0);
    EXPECT_EQ(run({"revoke", "--db", db, "--code", "NOPE-1"}).code, 1);

    Outcome list = run({"list", "--db", db});
    EXPECT_EQ(list.code, 0);
    EXPECT_NE(list.out.find("SPRING-25"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("0/100"), std::string::npos) << list.out;
    // The expiry is stored as the first moment after the last valid day: 2030-06-30 becomes
    // midnight at the start of 1 July.
    EXPECT_NE(list.out.find("2030-07-01 00:00:00 UTC"), std::string::npos) << "valid through the whole day";
    EXPECT_NE(list.out.find("revoked"), std::string::npos) << list.out;

    PromoCodeStore store(db);
    // SPRING-25 was added first yet stands at index 1, so the list is not in order of adding.
    EXPECT_EQ(store.list().at(1).expiresAt, 1'909'094'400);  // 2030-07-01 00:00:00 UTC
}

TEST(PromoCommandLineTest, AWrongCommandLineNamesWhatIsWrongAndTouchesNoFile) {
    TempDir dir;
    const std::string db = (dir / "promo.db").string();
    // Each case pairs a command line with the word its error must contain. 2025-02-30 has the
    // right shape but is no real day, and 70000 is above 65535, the highest port.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"add", "--db", db, "--code", "NODASH", "--value", "5 coins"}, "--code"},
        {{"add", "--db", db, "--code", "WAY-TOO-LONG-CODE-1", "--value", "5 coins"}, "--code"},
        {{"add", "--db", db, "--code", "A-1", "--value", std::string(201, 'x')}, "--value"},
        {{"add", "--db", db, "--code", "A-1", "--value", "5 coins", "--uses", "0"}, "--uses"},
        {{"add", "--db", db, "--code", "A-1", "--value", "5 coins", "--expires", "2025-02-30"}, "--expires"},
        {{"add", "--db", db, "--code", "A-1", "--value", "5 coins", "--expires", "tomorrow"}, "--expires"},
        {{"add", "--db", db, "--code", "A-1"}, "--value"},
        {{"add", "--db", db, "--code", "A-1", "--value", "5 coins", "--colour", "red"}, "--colour"},
        {{"list"}, "--db"},
        {{"serve", "--db", db, "--port", "70000"}, "--port"},
        {{"dance", "--db", db}, "dance"},
    };
    for (const auto& [args, named] : cases) {
        Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 2) << args[0];
        EXPECT_NE(outcome.err.find(named), std::string::npos) << outcome.err;
    }
    // Looked at after all the cases: a single one that opened the database before checking its
    // arguments would have left the file behind.
    EXPECT_FALSE(std::filesystem::exists(db));
}

// Two servers on one port would each take a share of the requests: the second one fails.
TEST(PromoCommandLineTest, AServerOnAPortInUseFails) {
    TempDir dir;
    RunningPromoServer first;
    const Outcome second =
        run({"serve", "--db", (dir / "promo.db").string(), "--port", std::to_string(first.port())});
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())),
              std::string::npos)
        << second.err;
}

TEST(PromoCommandLineTest, ACoinValueMustBeAPositiveNumberOfCoins) {
    TempDir dir;
    const std::string db = (dir / "promo.db").string();
    const struct {
        const char* value;
        // Text that does not speak of coins, like the duck skin, is stored as it is. 2147483648 is
        // one more than a signed 32-bit number can hold.
        int code;
    } cases[] = {{"250 coins", 0}, {"+5 coins", 0}, {"Yellow duck skin", 0}, {"-500 coins", 2},
                 {"0 coins", 2},   {"coins", 2},    {"2147483648 coins", 2}, {"many coins", 2}};
    int n = 0;
    for (const auto& c : cases) {
        const Outcome added =
            run({"add", "--db", db, "--code", "CODE-" + std::to_string(++n), "--value", c.value});
        EXPECT_EQ(added.code, c.code) << c.value << ": " << added.err;
    }
    EXPECT_EQ(PromoCodeStore(dir / "promo.db").list().size(), 3u) << "nothing refused was stored";
}

TEST(PromoCommandLineTest, TheServerProgramServesUntilItIsToldToStop) {
    TempDir dir;
    const std::string db = (dir / "promo.db").string();
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's standard output becomes the pipe, so the parent can read what the program
        // prints.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        // Port 0 lets the system pick a free one, so the test cannot collide with another server.
        execl(FERROWIN_PROMO_SERVER, FERROWIN_PROMO_SERVER, "serve", "--db", db.c_str(), "--port", "0",
              nullptr);
        // Reached only if the program could not be started. _exit leaves without running the exit
        // handlers and buffers copied from the test process, and 127 makes the status check below
        // fail.
        _exit(127);
    }
    // The parent's copy of the write end must go: while it is open, reading would not see the end
    // of the pipe if the child died early, and the test would hang.
    close(output[1]);
    // The first line says where it listens; reading it waits until it does.
    std::string line;
    char c;
    while (read(output[0], &c, 1) == 1 && c != '\n') line += c;
    EXPECT_NE(line.find("serving account \"ferrowin\" on http://127.0.0.1:"), std::string::npos) << line;
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // Closed after the child has ended, since a write to a pipe without a reader would raise
    // SIGPIPE in it.
    close(output[0]);
    // False if SIGTERM itself had killed the process, so this shows that the program caught the
    // signal and ended normally.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
