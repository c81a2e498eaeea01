#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs programs one after another on a thread of its own, in the order they were given, so that
// the game's frame never waits for them. Each is started from its argument vector (posix_spawnp,
// found on PATH; no shell), its output is discarded and its error output kept for the report, and
// it is killed when it runs past the time limit. Nothing is retried.
class CommandQueue {
  public:
    struct Outcome {
        std::vector<std::string> argv;
        bool started = false;
        bool timedOut = false;
        int exitCode = -1;   // when it exited on its own
        std::string errors;  // the start of what it wrote to standard error
    };
    // Called on the queue's thread after each command.
    using Report = std::function<void(const Outcome&)>;

    static constexpr std::chrono::milliseconds kDefaultLimit{10'000};
    static constexpr size_t kMaxQueued = 256;  // beyond this, new commands are dropped and reported
    // How long the queue's end gives the commands still queued, together.
    static constexpr std::chrono::milliseconds kDefaultStopWait{3'000};

    explicit CommandQueue(Report report = {}, std::chrono::milliseconds limit = kDefaultLimit,
                          std::chrono::milliseconds stopWait = kDefaultStopWait);
    // Finishes what is queued within `stopWait` in all (the one running keeps its own limit; each
    // started later runs at most until then, and what is left then is reported as not run), so
    // that a queue of slow commands cannot hold the game's exit; then stops the thread.
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // Queues a command; with kMaxQueued already waiting it is dropped, said on stderr.
    void run(std::vector<std::string> argv);
    // Returns once every command given so far has finished.
    void waitIdle();

    // Runs one command now, on the caller's thread.
    static Outcome runNow(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

  private:
    void work();

    Report report_;
    std::chrono::milliseconds limit_;
    std::chrono::milliseconds stopWait_;
    std::chrono::steady_clock::time_point stopBy_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::string>> queued_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
