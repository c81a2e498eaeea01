/*
 * Tracks requests by id and delivers their answers on the main thread. admit enters a request in
 * pending_, and pump, run at the end of each frame once attached, takes finished answers from the
 * worker, adds failures for overdue requests and calls finish. Requests are held weakly there, so
 * one whose sender dropped it gets no delivery.
 */
#include "platform/HttpService.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "platform/Settings.hpp"

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options) {
    return send(std::move(options), HttpLimits::from(Settings::get()));
}

std::optional<uint64_t> HttpService::admit(const std::shared_ptr<HttpRequest>& request,
                                           const HttpLimits& limits) {
    const uint64_t id = nextId_++;
    // Entered before the refusal check, because pump discards answers whose id is not pending.
    pending_[id] = {request, Clock::now() + std::chrono::milliseconds(limits.timeoutMs) + kGrace,
                    limits.timeoutMs};
    if (std::string refused = refusal_ ? refusal_(request->options()) : std::string(); !refused.empty()) {
        // A refusal goes through the worker's finished answers like any other, so it arrives in
        // pump and not inside send.
        complete(id, HttpResponse::unsent(std::move(refused)));
        return std::nullopt;
    }
    return id;
}

void HttpService::pump() {
    if (!worker_) return;
    std::vector<Finished> ready = delivery_ == Delivery::NextFrame
                                      ? worker_->take(
                                            [this](const std::vector<Finished>& finished) {
                                                // Answers to requests already given up do not count:
                                                // with three pending, two of their answers and one
                                                // stale one make 2, which is not enough.
                                                return finishedPendingCount(finished) >= pending_.size();
                                            },
                                            latestGiveUp())
                                      : worker_->take();
    giveUpOverdue(ready);
    // Ids grow in sending order, so listeners run in that order whichever answer came first.
    std::sort(ready.begin(), ready.end(), [](const Finished& a, const Finished& b) { return a.id < b.id; });
    for (Finished& done : ready) {
        auto found = pending_.find(done.id);
        if (found == pending_.end()) continue;  // already given up
        std::shared_ptr<HttpRequest> request = found->second.request.lock();
        // Erased before finish, since a listener may send a new request and so change pending_.
        pending_.erase(found);
        if (request) request->finish(std::move(done.response));
    }
}

size_t HttpService::finishedPendingCount(const std::vector<Finished>& finished) const {
    return std::count_if(finished.begin(), finished.end(),
                         [this](const Finished& done) { return pending_.count(done.id) != 0; });
}

HttpService::Clock::time_point HttpService::latestGiveUp() const {
    // Every request still out is bounded by its own give-up time; the wait is for the latest.
    Clock::time_point deadline = Clock::time_point::min();
    for (const auto& [id, pending] : pending_) deadline = std::max(deadline, pending.giveUpAt);
    return deadline;
}

void HttpService::giveUpOverdue(std::vector<Finished>& into) {
    const auto now = Clock::now();
    for (auto& [id, pending] : pending_) {
        if (pending.giveUpAt > now) continue;
        const uint64_t overdue = id;
        // An answer already in hand wins over the time-out, even when the give-up time has passed.
        if (std::any_of(into.begin(), into.end(), [overdue](const Finished& f) { return f.id == overdue; }))
            continue;
        if (auto request = pending.request.lock()) request->cancelFlag()->store(true);
        into.push_back(
            {id, HttpResponse::failure("no answer within " + std::to_string(pending.timeoutMs) + " ms")});
    }
}

void HttpService::attach(Engine& engine) {
    // The engine may keep this listener longer than the service lives; the expired weak pointer
    // then keeps `this` from being touched.
    engine.addFrameEndListener([this, alive = std::weak_ptr<bool>(alive_)](Engine&) {
        if (!alive.expired()) pump();
    });
}

void HttpService::complete(uint64_t id, HttpResponse response) {
    worker_->complete(id, std::move(response));
}

std::shared_ptr<HttpRequest> HttpService::request(HttpRequest::Options options) {
    if (installed_) return installed_->send(std::move(options));
    auto request = std::make_shared<HttpRequest>(std::move(options));
    // Finished before it is returned, so isDone() is true at once and the caller need not wait for
    // a frame.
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
