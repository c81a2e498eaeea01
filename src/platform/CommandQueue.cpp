/*
 * Hands commands from the caller's thread to one worker that runs them in turn. run() appends to
 * queued_ under mutex_; work() takes the front, releases the lock while runNow() spawns the
 * program, drains its error output and reaps it, then passes the Outcome to report_. changed_
 * serves both directions: it wakes the worker for new work or for stopping, and waitIdle() when a
 * command is done. The destructor sets stopping_ and stopBy_ together, then joins the worker,
 * which leaves only when the queue is empty.
 */
#include "platform/CommandQueue.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>

extern char** environ;

namespace {

constexpr size_t kMaxErrorBytes = 2048;
constexpr int kReapStepMillis = 10;

// A child still running after it closed its error output is waited for in short steps.
bool reap(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status) {
    // Gives false both at the deadline and when waitpid fails. As waitpid comes first, a child
    // that has already ended is collected even after the deadline.
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        poll(nullptr, 0, kReapStepMillis);
    }
}

}  // namespace

// worker_ is declared last, so the mutex, the condition and the queue exist before work() starts
// using them.
CommandQueue::CommandQueue(Report report, std::chrono::milliseconds limit, std::chrono::milliseconds stopWait)
    : report_(std::move(report)), limit_(limit), stopWait_(stopWait), worker_([this] { work(); }) {}

CommandQueue::~CommandQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stopBy_ = std::chrono::steady_clock::now() + stopWait_;
    }
    changed_.notify_all();
    worker_.join();
}

void CommandQueue::run(std::vector<std::string> argv) {
    {
        std::lock_guard lock(mutex_);
        if (queued_.size() >= kMaxQueued) {
            std::cerr << "commands: too many waiting; dropped " << (argv.empty() ? "" : argv.front()) << "\n";
            return;
        }
        queued_.push_back(std::move(argv));
    }
    changed_.notify_all();
}

void CommandQueue::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

void CommandQueue::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and everything is done
        std::vector<std::string> argv = std::move(queued_.front());
        queued_.pop_front();
        // Set under the same lock as the pop, so waitIdle() never sees an empty queue while this
        // command is still to run.
        busy_ = true;
        auto limit = limit_;
        // With 3000 ms in all and 2000 used up, the next command gets at most 1000 instead of the
        // default 10000.
        if (stopping_)
            limit = std::min(limit, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        stopBy_ - std::chrono::steady_clock::now()));
        lock.unlock();
        Outcome outcome;
        if (limit.count() > 0) {
            outcome = runNow(argv, limit);
        } else {
            outcome.argv = std::move(argv);
            outcome.errors = "not run: the game was ending";
        }
        // Called without the lock, so a report may call run(); busy_ is still set, so waitIdle()
        // from a report would never return.
        if (report_) report_(outcome);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

CommandQueue::Outcome CommandQueue::runNow(const std::vector<std::string>& argv,
                                           std::chrono::milliseconds limit) {
    Outcome outcome;
    outcome.argv = argv;
    if (argv.empty()) return outcome;
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) {
        outcome.errors = std::string("no pipe: ") + std::strerror(errno);
        return outcome;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy stayed open, read() would never see end of file.
    close(errors[1]);
    if (rc != 0) {
        close(errors[0]);
        outcome.errors = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return outcome;
    }
    outcome.started = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd from{errors[0], POLLIN, 0};
    char buffer[512];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&from, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = read(errors[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // Past 2048 bytes the output is still read but dropped, so the child does not block on a
        // full pipe.
        if (outcome.errors.size() < kMaxErrorBytes)
            outcome.errors.append(buffer,
                                  std::min(static_cast<size_t>(n), kMaxErrorBytes - outcome.errors.size()));
    }
    close(errors[0]);
    int status = 0;
    if (!reap(pid, deadline, status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        outcome.timedOut = true;
        return outcome;
    }
    // A child ended by a signal of its own leaves exitCode at -1 with timedOut false.
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}
