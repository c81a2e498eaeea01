// The desktop's transfers: libcurl's multi interface on the service's worker thread (HttpWorker).
// The browser build has its own (web/HttpServiceWorker.cpp).
#include <curl/curl.h>

#include <iostream>
#include <mutex>

#include "platform/HttpService.hpp"
#include "platform/HttpTransfer.hpp"

namespace {
// curl_global_init has to come before other libcurl use; the first service's constructor runs it
// ahead of HttpWorker::start(), and later services find it done.
void startCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpService::HttpService(Delivery delivery) : delivery_(delivery) {
    startCurlOnce();
    worker_ = HttpWorker::start();
}

HttpService::~HttpService() {
    if (worker_ && !worker_->stop(kStopWait))
        std::cerr << "ferrowin: the HTTP worker did not stop within " << kStopWait.count()
                  << " ms; leaving it behind\n";
    alive_.reset();
    if (installed_ == this) installed_ = nullptr;
}

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(options);
    if (!worker_) {
        // Without a worker the request is finished before send() returns and never becomes
        // pending.
        request->finish(HttpResponse::failure("libcurl could not start"));
        return request;
    }
    const std::optional<uint64_t> id = admit(request, limits);
    if (!id) return request;
    // Submitted only after admit() has given an id, since the answer comes back under it. The
    // transfer shares the request's cancel flag, so the worker sees a cancel without touching the
    // request itself.
    worker_->submit(*id, std::make_shared<HttpTransfer>(std::move(options), limits, request->cancelFlag()));
    return request;
}
