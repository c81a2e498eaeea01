#pragma once

#include <string>
#include <string_view>

#include "platform/HttpResponse.hpp"

// The bytes of a fuzz input read as an HTTP answer as it arrives: a status line, header lines
// and, after an empty line, the body ("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n0.1.0").
// Each header line goes through the game's own header reading (HttpResponse::addHeaderLine, as
// the transfer hands libcurl's lines to it); the status is the number after the last status
// line, as libcurl reports it. An input without an empty line is all header.
inline HttpResponse httpAnswer(std::string_view bytes) {
    HttpResponse response;
    size_t end = bytes.find("\r\n\r\n");
    size_t bodyAt = end == std::string_view::npos ? std::string_view::npos : end + 4;
    if (const size_t plain = bytes.find("\n\n"); plain != std::string_view::npos && plain < end) {
        end = plain;
        bodyAt = plain + 2;
    }
    const std::string_view head = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    if (bodyAt != std::string_view::npos) response.body = std::string(bytes.substr(bodyAt));
    size_t start = 0;
    while (start < head.size()) {
        size_t newline = head.find('\n', start);
        const size_t stop = newline == std::string_view::npos ? head.size() : newline + 1;
        const std::string_view line = head.substr(start, stop - start);
        if (line.starts_with("HTTP/")) {
            response.status = 0;
            const size_t space = line.find(' ');
            for (size_t i = space + 1; space != std::string_view::npos && i < line.size() && i < space + 4 &&
                                       line[i] >= '0' && line[i] <= '9';
                 ++i)
                response.status = response.status * 10 + (line[i] - '0');
        }
        response.addHeaderLine(line);
        start = stop;
    }
    return response;
}
