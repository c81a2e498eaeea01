// The desktop's transfers: libcurl's multi interface on the service's worker thread. The browser
// build has its own (web/HttpServiceWorker.cpp).
#include <curl/curl.h>

#include "platform/HttpService.hpp"
#include "platform/HttpTransfer.hpp"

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
    if (multi_) worker_ = std::thread([this] { run(); });
}

HttpService::~HttpService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAdded_.notify_all();
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
    alive_.reset();
    if (installed_ == this) installed_ = nullptr;
}

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(options);
    if (!multi_) {
        request->finish(HttpResponse::failure("libcurl could not start"));
        return request;
    }
    const std::optional<uint64_t> id = admit(request, limits);
    if (!id) return request;
    auto transfer = std::make_shared<HttpTransfer>(std::move(options), limits, request->cancelFlag());
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back({*id, std::move(transfer)});
    }
    workAdded_.notify_one();
    curl_multi_wakeup(multi_);
    return request;
}

void HttpService::run() {
    std::map<void*, Job> running;
    while (true) {
        std::vector<Job> jobs;
        {
            std::unique_lock lock(mutex_);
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
    for (auto& [handle, job] : running) curl_multi_remove_handle(multi_, handle);
}

void HttpService::startJobs(std::vector<Job>& jobs, std::map<void*, Job>& running) {
    for (Job& job : jobs) {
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
        HttpResponse response = found->second.transfer->finish(message->data.result);
        curl_multi_remove_handle(multi_, found->first);
        complete(found->second.id, std::move(response));
        running.erase(found);
    }
}
