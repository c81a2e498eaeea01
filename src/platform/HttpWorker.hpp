#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpResponse.hpp"

class HttpTransfer;

// The HTTP service's worker thread and what it shares with the main thread: one curl multi
// handle, the transfers handed over and the answers finished. The thread holds the worker alive
// by itself (a shared pointer), so that stopping is bounded: stop() waits for the thread only so
// long, and a thread stuck in a call that does not return (a file that blocks its open, a name
// lookup that does not end) is left behind with the worker instead of holding the game's exit.
class HttpWorker : public std::enable_shared_from_this<HttpWorker> {
  public:
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };

    // A running worker, or null when libcurl cannot make its multi handle.
    static std::shared_ptr<HttpWorker> start();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Main thread: hands a transfer over; its answer comes back under `id`.
    void submit(uint64_t id, std::shared_ptr<HttpTransfer> transfer);
    // Runs `task` on the worker thread before its next round of transfers.
    void post(std::function<void()> task);
    // Either thread: the answer of `id`.
    void complete(uint64_t id, HttpResponse response);
    // Main thread: the answers finished so far, once `enough` holds for them or `deadline` has
    // passed (with no `enough`, at once).
    using Enough = std::function<bool(const std::vector<Finished>&)>;
    std::vector<Finished> take(const Enough& enough = {},
                               std::chrono::steady_clock::time_point deadline = {});
    // Ends every transfer and the thread; true when the thread ended within `wait`, false when it
    // was left behind (it ends, and frees the worker, whenever its stuck call returns).
    bool stop(std::chrono::milliseconds wait);

  private:
    struct Job {
        uint64_t id;
        // Shared: its type is complete only where transfers run (not in the browser build).
        std::shared_ptr<HttpTransfer> transfer;
    };

    explicit HttpWorker(void* multi);
    void run();  // the worker thread
    void startJobs(std::vector<Job>& jobs, std::map<void*, Job>& running);
    void collectDone(std::map<void*, Job>& running);
    void dropCancelled(std::map<void*, Job>& running);

    void* multi_;  // the curl multi handle, used by the worker thread only (and wakeup)
    std::mutex mutex_;
    std::condition_variable workAdded_;
    std::condition_variable workFinished_;
    std::condition_variable threadEnded_;
    std::vector<Job> submitted_;
    std::vector<std::function<void()>> tasks_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    bool ended_ = false;
    std::thread thread_;
};
