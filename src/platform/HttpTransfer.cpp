/*
 * Carries one request through libcurl: begin() turns the options and limits into an easy handle,
 * the two static callbacks collect header lines and body into response_, and finish() turns
 * libcurl's result into the answer. A callback stops the transfer by returning fewer bytes than it
 * was given, which libcurl reports only as a write error. The flags bodyCut_, bodyTooLarge_ and
 * headersTooLarge_ therefore record why it stopped, for finish() and describe() to read. An object
 * serves a single transfer, as nothing resets these fields.
 */
#include "platform/HttpTransfer.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/FileText.hpp"

namespace {
constexpr const char* kProtocols = "http,https";
}  // namespace

HttpTransfer::HttpTransfer(HttpRequest::Options options, HttpLimits limits,
                           std::shared_ptr<std::atomic<bool>> cancelled)
    : options_(std::move(options)), limits_(std::move(limits)), cancelled_(std::move(cancelled)) {}

// The handle goes first: until its cleanup it still refers to the header list, caBytes_,
// errorText_ and this object. Freeing a null list does nothing, so a transfer that never began is
// fine here.
HttpTransfer::~HttpTransfer() {
    if (curl_) curl_easy_cleanup(curl_);
    curl_slist_free_all(requestHeaders_);
}

CURL* HttpTransfer::begin(std::string& error) {
    curl_ = curl_easy_init();
    if (!curl_) {
        error = "libcurl could not start a transfer";
        return nullptr;
    }
    CURLcode rc = CURLE_OK;
    // After the first refused option the later calls do nothing, so rc still holds that first
    // error when it is checked below.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, option, value);
    };
    set(CURLOPT_URL, options_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeoutMs));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
    set(CURLOPT_NOSIGNAL, 1L);  // the worker thread must not be hit by SIGALRM from name lookups
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits_.caFile.empty()) {
        // Read here like every outside file (a regular file, of a bounded size) and handed to
        // libcurl as bytes: a pipe or a device named in the setting would block the worker in its
        // open for ever.
        std::string problem;
        std::optional<std::string> authorities = FileText::read(limits_.caFile, kMaxCaFileBytes, problem);
        if (!authorities) {
            error = "the certificate file of httpCaFile \"" + limits_.caFile + "\" " + problem;
            return nullptr;
        }
        caBytes_ = std::move(*authorities);
        // With NOCOPY libcurl keeps only the pointer, so caBytes_ must stay unchanged until the
        // handle is cleaned up. The small blob struct itself may go out of scope.
        curl_blob blob{caBytes_.data(), caBytes_.size(), CURL_BLOB_NOCOPY};
        set(CURLOPT_CAINFO_BLOB, &blob);
    }
    set(CURLOPT_USERAGENT, "Ferrowin/" FERROWIN_VERSION);
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    set(CURLOPT_HEADERDATA, this);
    switch (options_.method) {
        case HttpRequest::Method::Get:
            break;
        case HttpRequest::Method::Head:
            set(CURLOPT_NOBODY, 1L);
            break;
        case HttpRequest::Method::Post:
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body.size()));
            set(CURLOPT_COPYPOSTFIELDS, options_.body.c_str());
            if (!options_.contentType.empty())
                requestHeaders_ =
                    curl_slist_append(requestHeaders_, ("Content-Type: " + options_.contentType).c_str());
            requestHeaders_ = curl_slist_append(requestHeaders_, "Expect:");  // no 100-continue round trip
            set(CURLOPT_HTTPHEADER, requestHeaders_);
            break;
    }
    // An announced length past the cap fails before any of the body is read. A HEAD answer
    // announces the length of a body it does not send, so it is not held to it.
    if (options_.method != HttpRequest::Method::Head && options_.keepBodyBytes == 0)
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    if (rc != CURLE_OK) {
        error = std::string("libcurl refused a setting: ") + curl_easy_strerror(rc);
        return nullptr;
    }
    return curl_;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // With keepBodyBytes 10, 8 bytes held and 5 arriving, room is 2: two bytes are added and the
    // transfer is cut. Had exactly 2 arrived, it would go on and be cut at the next non-empty
    // block. The std::min keeps the unsigned subtraction from wrapping.
    const size_t bytes = size * count;
    if (transfer.cancelled()) return 0;
    if (const size_t keep = transfer.options_.keepBodyBytes; keep > 0) {
        const size_t room = keep - std::min(keep, transfer.response_.body.size());
        transfer.response_.body.append(data, std::min(room, bytes));
        if (bytes <= room) return bytes;
        transfer.bodyCut_ = true;
        return 0;  // the part wanted has come
    }
    // Needed besides the announced-length check, because an answer may come without a length.
    if (transfer.response_.body.size() + bytes > transfer.limits_.maxBodyBytes) {
        transfer.bodyTooLarge_ = true;
        return 0;  // anything but `bytes` stops the transfer
    }
    transfer.response_.body.append(data, bytes);
    return bytes;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const size_t bytes = size * count;
    // The count runs over the whole transfer, so the header lines of every redirect on the way
    // share the one cap.
    transfer.headerBytes_ += bytes;
    if (transfer.headerBytes_ > kMaxHeaderBytes) {
        transfer.headersTooLarge_ = true;
        return 0;
    }
    transfer.response_.addHeaderLine(std::string_view(data, bytes));
    return bytes;
}

std::string HttpTransfer::describe(CURLcode result) const {
    // libcurl may leave the error buffer empty; its general text for the code then stands in.
    const std::string detail = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result);
    // The flags are looked at before the code, since a stop from a callback arrives as a plain
    // write error that says nothing of the cap.
    if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED)
        return "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    if (headersTooLarge_)
        return "the answer's header lines are longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out (" + detail + ")";
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(limits_.maxRedirects) + " redirects";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "the server's certificate did not verify (" + detail + ")";
        default:
            return detail;
    }
}

HttpResponse HttpTransfer::finish(CURLcode result) {
    long status = 0;
    if (curl_) curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = status;
    // A cancel wins over any result, even a completed one.
    if (cancelled()) return HttpResponse::failure("cancelled");
    // Stopping at keepBodyBytes is a success, so the kept part is returned without an error. Any
    // other write error stays a failure and loses its body.
    if (result == CURLE_WRITE_ERROR && bodyCut_) result = CURLE_OK;
    if (result != CURLE_OK) {
        response_.error = describe(result);
        response_.body.clear();  // a part of an answer is no answer
    }
    // The answer is moved out, so finish() may be called only once.
    return std::move(response_);
}
