/*
 * Runs HTTP transfers on one worker thread with curl's multi interface and hands the answers over
 * on the main thread. send notes the request in pending_ and queues a transfer; run starts and
 * drives it and puts its answer in finished_; pump, called at each frame end once attached,
 * matches answers to pending_ by id and finishes the requests. mutex_ guards submitted_, finished_
 * and stopping_, while pending_ belongs to the main thread alone. After construction the worker
 * owns the multi handle until it is joined; other threads may only call curl_multi_wakeup on it.
 */
#include "platform/HttpService.hpp"

#include <curl/curl.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/HttpTransfer.hpp"
#include "platform/Settings.hpp"

namespace {
// How often the worker looks at cancelled requests while transfers run; new requests and
// network activity wake it at once.
constexpr int kPollMs = 50;

void startCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpService::HttpService(Delivery delivery) : delivery_(delivery) {
    startCurlOnce();
    multi_ = curl_multi_init();
    // Without a multi handle there is no worker, and send fails each request at once.
    if (multi_) worker_ = std::thread([this] { run(); });
}

HttpService::~HttpService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // An idle worker sleeps on the condition variable and a busy one in curl_multi_poll, so both
    // are woken. The join must come before curl_multi_cleanup because run uses the handle to its
    // end.
    workAdded_.notify_all();
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
    alive_.reset();
    if (installed_ == this) installed_ = nullptr;
}

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options) {
    return send(std::move(options), HttpLimits::from(Settings::get()));
}

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(options);
    if (!multi_) {
        request->finish(HttpResponse::failure("libcurl could not start"));
        return request;
    }
    const uint64_t id = nextId_++;
    // Entered before the refusal check, because pump drops answers whose id is not pending. Only a
    // weak reference is kept, so the sender's handles alone decide how long the request lives.
    pending_[id] = {request, Clock::now() + std::chrono::milliseconds(limits.timeoutMs) + kGrace,
                    limits.timeoutMs};
    // A refusal goes through finished_ like any answer, so the sender hears of it in pump and not
    // inside send.
    if (std::string refused = refusal_ ? refusal_(options) : std::string(); !refused.empty()) {
        complete(id, HttpResponse::unsent(std::move(refused)));
        return request;
    }
    auto transfer = std::make_unique<HttpTransfer>(std::move(options), limits, request->cancelFlag());
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back({id, std::move(transfer)});
    }
    workAdded_.notify_one();
    curl_multi_wakeup(multi_);
    return request;
}

// Answers are swapped out under the lock and delivered after it is released: a listener may call
// send, which takes the same mutex.
void HttpService::pump() {
    std::vector<Finished> ready;
    {
        std::unique_lock lock(mutex_);
        if (delivery_ == Delivery::NextFrame) awaitPending(lock);
        ready.swap(finished_);
    }
    giveUpOverdue(ready);
    // Ids grow with each send, so answers ready in the same pump are delivered in sending order,
    // whatever order the network gave.
    std::sort(ready.begin(), ready.end(), [](const Finished& a, const Finished& b) { return a.id < b.id; });
    for (Finished& done : ready) {
        auto found = pending_.find(done.id);
        if (found == pending_.end()) continue;  // already given up
        // The local handle keeps the request alive while its listeners run, even if one drops the
        // last other handle. The entry is erased first, so a listener that sends again finds
        // pending_ already up to date.
        std::shared_ptr<HttpRequest> request = found->second.request.lock();
        pending_.erase(found);
        if (request) request->finish(std::move(done.response));
    }
}

// Call with mutex_ held. Late answers to requests already given up are not counted, since they
// would end the wait in awaitPending too early.
size_t HttpService::finishedPendingCount() const {
    return std::count_if(finished_.begin(), finished_.end(),
                         [this](const Finished& done) { return pending_.count(done.id) != 0; });
}

void HttpService::awaitPending(std::unique_lock<std::mutex>& lock) {
    while (finishedPendingCount() < pending_.size()) {
        // Every request still out is bounded by its own give-up time; wait for the latest.
        Clock::time_point deadline = Clock::time_point::min();
        for (const auto& [id, pending] : pending_) deadline = std::max(deadline, pending.giveUpAt);
        if (Clock::now() >= deadline) return;
        workFinished_.wait_until(lock, deadline);
    }
}

// An answer already in `into` wins over the deadline. For the others the flag makes the worker
// drop the transfer; the "cancelled" answer it reports later finds no pending entry, and pump
// skips it.
void HttpService::giveUpOverdue(std::vector<Finished>& into) {
    const auto now = Clock::now();
    for (auto& [id, pending] : pending_) {
        if (pending.giveUpAt > now) continue;
        const uint64_t overdue = id;
        if (std::any_of(into.begin(), into.end(), [overdue](const Finished& f) { return f.id == overdue; }))
            continue;
        if (auto request = pending.request.lock()) request->cancelFlag()->store(true);
        into.push_back(
            {id, HttpResponse::failure("no answer within " + std::to_string(pending.timeoutMs) + " ms")});
    }
}

void HttpService::attach(Engine& engine) {
    // The engine may keep this listener longer than the service exists, so it tests the weak
    // pointer before it touches `this`.
    engine.addFrameEndListener([this, alive = std::weak_ptr<bool>(alive_)](Engine&) {
        if (!alive.expired()) pump();
    });
}

void HttpService::complete(uint64_t id, HttpResponse response) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back({id, std::move(response)});
    }
    workFinished_.notify_all();
}

void HttpService::run() {
    std::map<void*, Job> running;
    while (true) {
        std::vector<Job> jobs;
        {
            std::unique_lock lock(mutex_);
            // Sleeps here only with nothing running; otherwise the loop must go on driving
            // transfers and waits in curl_multi_poll instead.
            if (running.empty()) workAdded_.wait(lock, [this] { return stopping_ || !submitted_.empty(); });
            if (stopping_) break;
            jobs.swap(submitted_);
        }
        startJobs(jobs, running);
        dropCancelled(running);
        int active = 0;
        curl_multi_perform(multi_, &active);
        collectDone(running);
        if (!running.empty()) curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    // On stopping, unfinished transfers get no answer; their handles leave the multi handle before
    // `running` destroys the transfers.
    for (auto& [handle, job] : running) curl_multi_remove_handle(multi_, handle);
}

void HttpService::startJobs(std::vector<Job>& jobs, std::map<void*, Job>& running) {
    for (Job& job : jobs) {
        // A request cancelled while still queued never reaches the network.
        if (job.transfer->cancelled()) {
            complete(job.id, HttpResponse::failure("cancelled"));
            continue;
        }
        std::string error;
        CURL* handle = job.transfer->begin(error);
        if (!handle || curl_multi_add_handle(multi_, handle) != CURLM_OK) {
            complete(job.id,
                     HttpResponse::failure(error.empty() ? "libcurl could not start the transfer" : error));
            continue;
        }
        // Keyed by curl handle so that collectDone can find the job from a message. Moving the job
        // leaves the transfer itself at its address.
        running.emplace(handle, std::move(job));
    }
}

void HttpService::dropCancelled(std::map<void*, Job>& running) {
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

void HttpService::collectDone(std::map<void*, Job>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = running.find(message->easy_handle);
        if (found == running.end()) continue;
        // The result is read before curl_multi_remove_handle, after which the message is no longer
        // valid.
        HttpResponse response = found->second.transfer->finish(message->data.result);
        curl_multi_remove_handle(multi_, found->first);
        complete(found->second.id, std::move(response));
        running.erase(found);
    }
}

// With no service installed the request is already done when returned, so onDone listeners run as
// they are added.
std::shared_ptr<HttpRequest> HttpService::request(HttpRequest::Options options) {
    if (installed_) return installed_->send(std::move(options));
    auto request = std::make_shared<HttpRequest>(std::move(options));
    request->finish(HttpResponse::unsent("no HTTP service is running"));
    return request;
}

std::shared_ptr<HttpRequest> HttpService::Get(const std::string& url) {
    return request({HttpRequest::Method::Get, url, {}, {}});
}

std::shared_ptr<HttpRequest> HttpService::Head(const std::string& url) {
    return request({HttpRequest::Method::Head, url, {}, {}});
}

std::shared_ptr<HttpRequest> HttpService::Post(const std::string& url, std::string body,
                                               std::string contentType) {
    return request({HttpRequest::Method::Post, url, std::move(body), std::move(contentType)});
}
