#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One HTTP/1.x request as it arrives on a connection, read piece by piece: the request line,
// the header lines (at most kMaxHeadBytes in all) and a body of the length Content-Length gives
// (at most the reader's body cap). Nothing is read past that request: each connection carries
// one. A request that breaks the rules ends the reading with the status to answer: 400 for a
// malformed line, a Transfer-Encoding (bodies come with a length here) or two different lengths,
// 413 for a body past the cap, 431 for header lines past their cap.
class HttpRequestReader {
  public:
    static constexpr size_t kMaxHeadBytes = 8192;

    struct Request {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string remoteAddress;
        // The value of the header `name` (any case), or nullopt.
        std::optional<std::string> header(std::string_view name) const;
    };
    enum class State { Reading, Complete, Refused };

    explicit HttpRequestReader(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes the next bytes of the connection; the state after them.
    State feed(std::string_view bytes);
    State state() const { return state_; }
    // When Complete: the request.
    Request& request() { return request_; }
    // When Refused: the status to answer and why.
    int refusedStatus() const { return refusedStatus_; }
    const std::string& refusedReason() const { return refusedReason_; }
    // Whether any byte has come yet.
    bool started() const { return !buffer_.empty() || headDone_; }

  private:
    State refuse(int status, std::string reason);
    bool readHead(std::string_view head);

    size_t maxBodyBytes_;
    std::string buffer_;
    bool headDone_ = false;
    size_t bodyLength_ = 0;
    Request request_;
    State state_ = State::Reading;
    int refusedStatus_ = 0;
    std::string refusedReason_;
};
