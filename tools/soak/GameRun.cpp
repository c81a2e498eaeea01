/*
 * Starts the game with its journal variable set, follows what it appends to the journal, and sends
 * SIGKILL when the planned moment comes. The loop in play() sleeps until the process ends, the
 * journal changes or a deadline passes, then counts the new lines and looks at the process again.
 * The outcome is taken from the wait status and not from whether a signal was sent, so a game that
 * exits just before the kill is not counted as killed.
 */
#include "GameRun.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/WriteJournal.hpp"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// A run that takes this long has hung: it is killed and reported.
constexpr std::chrono::seconds kHangLimit{60};

// Follows the journal as the game appends to it: counts first parts (a write about to be
// committed) and committed lines.
class JournalFollower {
  public:
    // Starting at the end leaves out the lines of earlier runs in the same folder. O_CREAT makes
    // sure there is a file for the inotify watch, which is added before the game starts.
    explicit JournalFollower(const std::filesystem::path& journal) {
        fd_ = ::open(journal.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::lseek(fd_, 0, SEEK_END);
    }
    ~JournalFollower() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Reads up to the present end of the file. A line may be cut anywhere between two reads; tabs_
    // and tail_ carry its state over.
    void readNew() {
        char buffer[8192];
        ssize_t n;
        while (fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0)
            for (ssize_t i = 0; i < n; ++i) take(buffer[i]);
    }
    int begun() const { return begun_; }
    int committed() const { return committed_; }

  private:
    // The third tab of a line counts as a write begun, and what follows it is the status.
    // "a\tb\tc\t" raises begun_, and "ok\n" after it raises committed_; another status leaves
    // committed_ alone. The tail is capped at 8 characters, which is enough to tell it from "ok".
    void take(char c) {
        if (c == '\n') {
            if (tabs_ == 3 && tail_ == "ok") ++committed_;
            tabs_ = 0;
            tail_.clear();
            return;
        }
        if (c == '\t' && ++tabs_ == 3) ++begun_;
        if (tabs_ == 3 && c != '\t' && tail_.size() < 8) tail_ += c;
    }

    int fd_ = -1;
    int tabs_ = 0;
    std::string tail_;
    int begun_ = 0;
    int committed_ = 0;
};

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

pid_t spawn(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
            const std::filesystem::path& journal, const std::filesystem::path& log, std::string& error) {
    std::vector<std::string> environment;
    // The "=" belongs to the comparison, so variables whose names merely begin the same way are
    // kept. An inherited value is dropped, leaving the child a single one.
    const std::string variable = std::string(WriteJournal::kEnvironmentVariable) + "=";
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, variable.c_str(), variable.size()) != 0) environment.emplace_back(*entry);
    environment.push_back(variable + journal.string());
    std::vector<char*> envp;
    // The pointers are taken after the last push_back, since a growing vector moves its strings
    // and would leave them dangling. The same holds for argv below.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvText{binary.string()};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in order: descriptor 1 must already be the log when it is duplicated to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot start " + binary.string() + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}
}  // namespace

const char* GameRun::name(Moment moment) {
    switch (moment) {
        case Moment::AtTime:
            return "at a time";
        case Moment::AfterCommit:
            return "after a commit";
        case Moment::DuringCommit:
            return "during a commit";
    }
    return "";
}

GameRun::Outcome GameRun::play(const std::filesystem::path& binary, const std::vector<std::string>& arguments,
                               const std::filesystem::path& journal, const std::filesystem::path& log,
                               const Plan& plan) {
    Outcome outcome;
    // The follower and the watch are set up before the spawn, so the first writes of the game are
    // not missed.
    JournalFollower follower(journal);
    Descriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    inotify_add_watch(watch.get(), journal.c_str(), IN_MODIFY);

    const Clock::time_point started = Clock::now();
    const pid_t pid = spawn(binary, arguments, journal, log, outcome.error);
    if (pid < 0) return outcome;
    Descriptor process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));

    std::optional<Clock::time_point> killAt;
    if (plan.moment == Moment::AtTime) killAt = started + plan.delay;
    const Clock::time_point hangAt = started + kHangLimit;
    bool ended = false;
    while (!ended) {
        follower.readNew();
        const int reached = plan.moment == Moment::AfterCommit ? follower.committed() : follower.begun();
        // Set once: the delay runs from when the n-th write was noticed, and later writes don't
        // move it. With nthWrite 3 and AfterCommit, that is the third "ok" line of this run.
        if (!killAt && plan.moment != Moment::AtTime && reached >= plan.nthWrite)
            killAt = Clock::now() + plan.delay;
        const Clock::time_point now = Clock::now();
        const Clock::time_point until = killAt ? std::min(*killAt, hangAt) : hangAt;
        if (now >= until) break;
        pollfd fds[2] = {{process.get(), POLLIN, 0}, {watch.get(), POLLIN, 0}};
        // timeout has zero seconds and its nanoseconds must stay below one billion, so a longer
        // wait is made of several rounds.
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
        // Without a pidfd (an old kernel) the process is looked at every millisecond.
        const timespec timeout{0, process.get() >= 0 ? std::min<long>(wait.count(), 999'999'999)
                                                     : std::min<long>(wait.count(), 1'000'000)};
        ppoll(fds, 2, &timeout, nullptr);
        if (fds[1].revents & POLLIN) {
            char events[4096];
            // Unread events would keep the descriptor readable and make ppoll return at once. The
            // read ends because the watch is non-blocking.
            while (::read(watch.get(), events, sizeof events) > 0) {
            }
        }
        siginfo_t info{};
        // WNOWAIT leaves the ended child unreaped, so its pid cannot be reused before the waitpid
        // below. si_pid stays 0 while the game still runs.
        ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid;
    }
    if (!ended) ::kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // Picks up lines written between the last look and the death of the process.
    follower.readNew();
    outcome.commits = follower.committed();
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A hung game was ended by SIGKILL too, so killed is taken back and the run is reported as an
    // error.
    if (!ended && Clock::now() >= hangAt) {
        outcome.error = "the game hung (no end after 60 s)";
        outcome.killed = false;
    }
    return outcome;
}
