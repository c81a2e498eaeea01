// The browser build's transfers: the browser's own fetch (emscripten's fetch API), which answers
// on the main thread between frames, so no worker thread is needed. The browser verifies
// certificates, follows redirects and applies the page's cross-origin rules; the time-out and the
// body cap are the same settings as on the desktop.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/HttpService.hpp"

namespace {

const char* methodName(HttpRequest::Method method) {
    switch (method) {
        case HttpRequest::Method::Head:
            return "HEAD";
        case HttpRequest::Method::Post:
            return "POST";
        default:
            return "GET";
    }
}

// What one fetch keeps until the browser answers.
struct FetchJob {
    std::weak_ptr<bool> serviceAlive;
    std::function<void(HttpResponse)> complete;
    std::shared_ptr<std::atomic<bool>> cancelled;
    size_t maxBodyBytes = 0;
    std::string body;
    std::string contentType;
};

HttpResponse answerOf(emscripten_fetch_t* fetch, const FetchJob& job) {
    if (job.cancelled->load()) return HttpResponse::failure("cancelled");
    // Status 0: no answer reached the page (no connection, a name that did not resolve, a
    // certificate the browser refused, or an answer the cross-origin rules hide).
    if (fetch->status == 0)
        return HttpResponse::failure("the browser got no answer from " + std::string(fetch->url));
    if (fetch->numBytes > job.maxBodyBytes)
        return HttpResponse::failure("the answer is larger than " + std::to_string(job.maxBodyBytes) +
                                     " bytes");
    HttpResponse response;
    response.status = fetch->status;
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    headers.resize(length);
    for (size_t at = 0; at < headers.size();) {
        size_t end = headers.find("\r\n", at);
        end = end == std::string::npos ? headers.size() : end + 2;
        response.addHeaderLine(std::string_view(headers).substr(at, end - at));
        at = end;
    }
    return response;
}

// Success and failure alike: a status outside 2xx is still an answer.
void fetched(emscripten_fetch_t* fetch) {
    auto* job = static_cast<FetchJob*>(fetch->userData);
    if (!job->serviceAlive.expired()) job->complete(answerOf(fetch, *job));
    delete job;
    emscripten_fetch_close(fetch);
}

}  // namespace

HttpService::HttpService(Delivery delivery) : delivery_(delivery), worker_(HttpWorker::start()) {}

HttpService::~HttpService() {
    worker_->stop(kStopWait);
    alive_.reset();
    if (installed_ == this) installed_ = nullptr;
}

std::shared_ptr<HttpRequest> HttpService::send(HttpRequest::Options options, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(options);
    const std::optional<uint64_t> id = admit(request, limits);
    if (!id) return request;
    auto* job = new FetchJob{alive_,
                             [this, id = *id](HttpResponse response) { complete(id, std::move(response)); },
                             request->cancelFlag(),
                             limits.maxBodyBytes,
                             std::move(options.body),
                             std::move(options.contentType)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, methodName(options.method));
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.timeoutMs);
    attr.userData = job;
    attr.onsuccess = fetched;
    attr.onerror = fetched;
    const char* headers[] = {"Content-Type", job->contentType.c_str(), nullptr};
    if (options.method == HttpRequest::Method::Post) {
        attr.requestData = job->body.data();
        attr.requestDataSize = job->body.size();
        if (!job->contentType.empty()) attr.requestHeaders = headers;
    }
    emscripten_fetch(&attr, options.url.c_str());
    return request;
}
