/*
 * Runs HTTP transfers on a background thread: submit() and post() queue work, run() swaps the
 * queues out and drives curl, complete() stores the answers, and take() empties them for the
 * caller. The queues, finished_ and the two flags are shared under mutex_, while the map of
 * running jobs is local to run() and needs no lock. The thread holds a reference to its own
 * worker, so dropping the caller's pointer does not end it; stop() does, and may be called only
 * once because it joins or detaches the thread.
 */
#include "platform/HttpWorker.hpp"

#include <curl/curl.h>

#include "platform/HttpTransfer.hpp"

namespace {
// How often the worker looks at cancelled requests while transfers run; new requests and
// network activity wake it at once.
constexpr int kPollMs = 50;
}  // namespace

std::shared_ptr<HttpWorker> HttpWorker::start() {
    void* multi = curl_multi_init();
    if (!multi) return nullptr;
    std::shared_ptr<HttpWorker> worker(new HttpWorker(multi));
    worker->thread_ = std::thread([self = worker] { self->run(); });
    return worker;
}

HttpWorker::HttpWorker(void* multi) : multi_(multi) {}

HttpWorker::~HttpWorker() {
    // The last owner is the main thread after a join, or the worker's own thread after it was
    // left behind (detached): never a thread that could still be running here.
    curl_multi_cleanup(multi_);
}

void HttpWorker::submit(uint64_t id, std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back({id, std::move(transfer)});
    }
    // The worker may be asleep in either of two places: on workAdded_ when nothing runs, or in
    // curl_multi_poll when something does. A wakeup sent between the two is kept by libcurl and
    // makes the next poll return at once.
    workAdded_.notify_one();
    curl_multi_wakeup(multi_);
}

void HttpWorker::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    workAdded_.notify_one();
    curl_multi_wakeup(multi_);
}

void HttpWorker::complete(uint64_t id, HttpResponse response) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back({id, std::move(response)});
    }
    workFinished_.notify_all();
}

std::vector<HttpWorker::Finished> HttpWorker::take(const Enough& enough,
                                                   std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // `enough` is called with mutex_ held, so it must not call back into the worker. When the
    // deadline passes first, whatever has finished is still returned.
    if (enough) workFinished_.wait_until(lock, deadline, [&] { return enough(finished_); });
    std::vector<Finished> ready;
    ready.swap(finished_);
    return ready;
}

bool HttpWorker::stop(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    workAdded_.notify_all();
    curl_multi_wakeup(multi_);
    const bool ended = threadEnded_.wait_for(lock, wait, [this] { return ended_; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach();
    return ended;
}

void HttpWorker::run() {
    std::map<void*, Job> running;
    while (true) {
        std::vector<Job> jobs;
        std::vector<std::function<void()>> tasks;
        {
            std::unique_lock lock(mutex_);
            if (running.empty())
                workAdded_.wait(lock, [this] { return stopping_ || !submitted_.empty() || !tasks_.empty(); });
            // Transfers still queued at this point are dropped without an answer, and queued tasks
            // do not run.
            if (stopping_) break;
            jobs.swap(submitted_);
            tasks.swap(tasks_);
        }
        // Tasks run without the lock, so they can call complete() or post() themselves.
        for (auto& task : tasks) task();
        startJobs(jobs, running);
        dropCancelled(running);
        int active = 0;
        curl_multi_perform(multi_, &active);
        collectDone(running);
        if (!running.empty()) curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    // Handles must leave the multi handle before clear() lets the transfers clean them up.
    for (auto& [handle, job] : running) curl_multi_remove_handle(multi_, handle);
    running.clear();
    std::lock_guard lock(mutex_);
    submitted_.clear();
    ended_ = true;
    threadEnded_.notify_all();
}

void HttpWorker::startJobs(std::vector<Job>& jobs, std::map<void*, Job>& running) {
    for (Job& job : jobs) {
        if (job.transfer->cancelled()) {
            complete(job.id, HttpResponse::failure("cancelled"));
            continue;
        }
        std::string error;
        CURL* handle = job.transfer->begin(error);
        // A refused add leaves `error` empty, hence the general text below. The transfer then goes
        // with `jobs`, and its destructor frees the handle.
        if (!handle || curl_multi_add_handle(multi_, handle) != CURLM_OK) {
            complete(job.id,
                     HttpResponse::failure(error.empty() ? "libcurl could not start the transfer" : error));
            continue;
        }
        running.emplace(handle, std::move(job));
    }
}

void HttpWorker::dropCancelled(std::map<void*, Job>& running) {
    for (auto it = running.begin(); it != running.end();) {
        if (!it->second.transfer->cancelled()) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(multi_, it->first);
        complete(it->second.id, HttpResponse::failure("cancelled"));
        it = running.erase(it);
    }
}

void HttpWorker::collectDone(std::map<void*, Job>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = running.find(message->easy_handle);
        if (found == running.end()) continue;
        // The result is read and finish() called before the handle is removed: removal invalidates
        // `message`, and finish() still asks the handle for the status. The erase comes last, as
        // it may destroy the transfer.
        HttpResponse response = found->second.transfer->finish(message->data.result);
        curl_multi_remove_handle(multi_, found->first);
        complete(found->second.id, std::move(response));
        running.erase(found);
    }
}
