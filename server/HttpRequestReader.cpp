/*
 * Turns the bytes of one connection into one request, however they are split. feed gathers them in
 * buffer_ until the blank line that ends the head, readHead then fills request_ and bodyLength_,
 * and later bytes go straight into the body. Complete and Refused are final: further bytes change
 * nothing.
 */
#include "server/HttpRequestReader.hpp"

#include <algorithm>
#include <cctype>

namespace {
// The casts matter: std::tolower is undefined for a negative char.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}
}  // namespace

// When a header is repeated, the first one received wins.
std::optional<std::string> HttpRequestReader::Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return std::nullopt;
}

HttpRequestReader::State HttpRequestReader::refuse(int status, std::string reason) {
    refusedStatus_ = status;
    refusedReason_ = std::move(reason);
    // The head that readHead parses is a view into this buffer, so readHead must return at once
    // after refusing.
    buffer_.clear();
    return state_ = State::Refused;
}

HttpRequestReader::State HttpRequestReader::feed(std::string_view bytes) {
    if (state_ != State::Reading) return state_;
    if (headDone_) {
        // Bytes beyond the announced length are dropped: with length 10 and 4 stored, a piece of 9
        // adds 6.
        const size_t wanted = bodyLength_ - request_.body.size();
        request_.body.append(bytes.substr(0, wanted));
        return state_ = request_.body.size() == bodyLength_ ? State::Complete : State::Reading;
    }
    buffer_.append(bytes);
    // Searching the whole buffer finds a blank line split between two pieces.
    const size_t end = buffer_.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (buffer_.size() > kMaxHeadBytes) return refuse(431, "header lines too long");
        return state_;
    }
    // A single large piece can bring an overlong head together with its end, which the check above
    // doesn't see.
    if (end > kMaxHeadBytes) return refuse(431, "header lines too long");
    if (!readHead(std::string_view(buffer_).substr(0, end))) return state_;
    headDone_ = true;
    // A copy, since clearing the buffer would invalidate a view. With headDone_ set, the call
    // below takes the body branch.
    const std::string rest = buffer_.substr(end + 4);
    buffer_.clear();
    if (bodyLength_ == 0) return state_ = State::Complete;
    return feed(rest);
}

bool HttpRequestReader::readHead(std::string_view head) {
    const size_t lineEnd = std::min(head.find("\r\n"), head.size());
    const std::string_view line = head.substr(0, lineEnd);
    // In "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    const size_t firstSpace = line.find(' ');
    const size_t lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace ||
        !line.substr(lastSpace + 1).starts_with("HTTP/1."))
        return refuse(400, "not an HTTP/1 request line"), false;
    request_.method = std::string(line.substr(0, firstSpace));
    request_.target = std::string(line.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    if (!isToken(request_.method) || request_.target.empty())
        return refuse(400, "a malformed request line"), false;

    std::optional<size_t> length;
    for (size_t at = lineEnd; at < head.size();) {
        // `at` stands on the line break before the field; the last field has none after it and
        // ends with the head.
        at += 2;
        const size_t next = std::min(head.find("\r\n", at), head.size());
        const std::string_view field = head.substr(at, next - at);
        at = next;
        const size_t colon = field.find(':');
        // The token check also refuses a space before the colon and a continuation line that
        // starts with a blank.
        if (colon == std::string_view::npos || !isToken(field.substr(0, colon)))
            return refuse(400, "a malformed header line"), false;
        const std::string name(field.substr(0, colon));
        const std::string value(trimmed(field.substr(colon + 1)));
        if (sameIgnoringCase(name, "Transfer-Encoding")) return refuse(400, "a body without a length"), false;
        if (sameIgnoringCase(name, "Content-Length")) {
            // At most nine digits, so std::stoul can neither overflow nor throw, and a sign is
            // refused.
            if (value.empty() || value.size() > 9 ||
                !std::all_of(value.begin(), value.end(),
                             [](unsigned char c) { return std::isdigit(c) != 0; }))
                return refuse(400, "a malformed Content-Length"), false;
            const size_t given = std::stoul(value);
            if (length && *length != given) return refuse(400, "two different Content-Lengths"), false;
            length = given;
        }
        request_.headers.emplace_back(name, value);
    }
    bodyLength_ = length.value_or(0);
    // Checked before any body byte is stored.
    if (bodyLength_ > maxBodyBytes_) return refuse(413, "a body past the cap"), false;
    return true;
}
