#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpResponse.hpp"

// One HTTP request as its sender holds it, from HttpService::send (or the Get/Head/Post
// shortcuts). The answer is handed over on the main thread, in the service's per-frame pump:
// then isDone() turns true, response() holds the answer and the onDone listeners run. A timed
// routine waits for it frame by frame:
//
//     auto request = HttpService::Get(url);
//     const HttpRequest* pending = request.get();  // not the shared handle: see below
//     co_await WaitUntil{[pending] { return pending->isDone(); }};
//     if (request->response().failed()) ...
//
// Dropping the last handle (or cancel()) abandons the request: its transfer is stopped and no
// listener runs. A routine keeps the handle in a local and lets the wait condition see it through
// a plain pointer: g++ 12 destroys the captures of a co_await's temporary twice, so a handle
// captured there would lose a reference it never had.
class HttpRequest {
  public:
    enum class Method { Get, Head, Post };
    struct Options {
        Method method = Method::Get;
        std::string url;
        std::string body;         // Post only
        std::string contentType;  // of the body
        // Above 0: only the first this many bytes of the body are wanted. The transfer ends there
        // and the answer counts as complete, however long the server's body is (a probe that
        // only needs to know that an answer came).
        size_t keepBodyBytes = 0;
    };

    explicit HttpRequest(Options options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const Options& options() const { return options_; }
    const std::string& url() const { return options_.url; }
    bool isDone() const { return done_; }
    // The answer; empty until isDone().
    const HttpResponse& response() const { return response_; }

    // Runs `listener` with the answer when it arrives (at once when it already has).
    void onDone(std::function<void(const HttpResponse&)> listener);
    // Gives the request up; it never completes.
    void cancel();
    bool cancelled() const { return abandoned_; }

    // The service's side, main thread: the answer has come.
    void finish(HttpResponse response);
    // Shared with the transfer, which stops when it turns true.
    std::shared_ptr<std::atomic<bool>> cancelFlag() const { return cancelled_; }

  private:
    Options options_;
    bool done_ = false;
    bool abandoned_ = false;
    HttpResponse response_;
    std::vector<std::function<void(const HttpResponse&)>> listeners_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};
