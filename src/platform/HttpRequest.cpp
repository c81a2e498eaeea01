/*
 * Moves a request once from waiting to either done or abandoned, so that its listeners run at most
 * once.
 */
#include "platform/HttpRequest.hpp"

HttpRequest::HttpRequest(Options options) : options_(std::move(options)) {}

HttpRequest::~HttpRequest() {
    cancel();
}

void HttpRequest::onDone(std::function<void(const HttpResponse&)> listener) {
    if (!listener) return;
    if (done_) {
        listener(response_);
        return;
    }
    listeners_.push_back(std::move(listener));
}

void HttpRequest::cancel() {
    if (done_) return;
    abandoned_ = true;
    // The transfer shares this flag and not the request, so it can still read it after the request
    // is destroyed.
    cancelled_->store(true);
    listeners_.clear();
}

void HttpRequest::finish(HttpResponse response) {
    if (done_ || abandoned_) return;
    done_ = true;
    response_ = std::move(response);
    // Taken out first: a listener may add a listener or cancel while the list runs.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : listeners) listener(response_);
}
