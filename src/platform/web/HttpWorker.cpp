// The browser build's worker: no thread and no curl. The browser's fetch answers on the main
// thread between frames (web/HttpServiceWorker.cpp), so the worker only keeps the answers until
// the service takes them.
#include "platform/HttpWorker.hpp"

std::shared_ptr<HttpWorker> HttpWorker::start() {
    return std::shared_ptr<HttpWorker>(new HttpWorker(nullptr));
}

HttpWorker::HttpWorker(void* multi) : multi_(multi) {}

HttpWorker::~HttpWorker() = default;

void HttpWorker::submit(uint64_t id, std::shared_ptr<HttpTransfer>) {
    complete(id, HttpResponse::failure("the browser sends its requests through fetch"));
}

void HttpWorker::post(std::function<void()> task) {
    task();
}

void HttpWorker::complete(uint64_t id, HttpResponse response) {
    std::lock_guard lock(mutex_);
    finished_.push_back({id, std::move(response)});
}

// Nothing can be waited for on the page's only thread: what has arrived is all there is.
std::vector<HttpWorker::Finished> HttpWorker::take(const Enough&, std::chrono::steady_clock::time_point) {
    std::lock_guard lock(mutex_);
    std::vector<Finished> ready;
    ready.swap(finished_);
    return ready;
}

bool HttpWorker::stop(std::chrono::milliseconds) {
    return true;
}
