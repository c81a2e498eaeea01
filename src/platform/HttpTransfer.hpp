#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/HttpLimits.hpp"
#include "platform/HttpRequest.hpp"
#include "platform/HttpResponse.hpp"

// One request's libcurl transfer, run by the HTTP service's worker thread: the easy handle set up
// from the request and its limits, and the answer collected as it arrives. TLS certificates and
// host names are always verified; only http and https are spoken, also on redirects; the body
// and the header lines are capped while they arrive, so a giant or endless answer stops at the
// cap instead of filling memory.
class HttpTransfer {
  public:
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;
    // A bundle of every public certificate authority is about 220 KB.
    static constexpr size_t kMaxCaFileBytes = 4 * 1024 * 1024;

    HttpTransfer(HttpRequest::Options options, HttpLimits limits,
                 std::shared_ptr<std::atomic<bool>> cancelled);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // The configured easy handle, or null with `error` set when it cannot be made.
    CURL* begin(std::string& error);
    CURL* handle() const { return curl_; }
    bool cancelled() const { return cancelled_->load(); }
    // The answer once libcurl has reported `result` for the transfer.
    HttpResponse finish(CURLcode result);

  private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    std::string describe(CURLcode result) const;

    HttpRequest::Options options_;
    HttpLimits limits_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    CURL* curl_ = nullptr;
    curl_slist* requestHeaders_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    std::string caBytes_;  // the httpCaFile's certificates, which libcurl reads in place
    HttpResponse response_;
    size_t headerBytes_ = 0;
    bool bodyTooLarge_ = false;
    bool bodyCut_ = false;  // stopped on purpose at keepBodyBytes
    bool headersTooLarge_ = false;
};
