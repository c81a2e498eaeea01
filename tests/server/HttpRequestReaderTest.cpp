/*
 * Feeds raw HTTP text to the request reader without a socket and checks the state it ends in. A
 * good request must end Complete with its parts readable; a bad one must end Refused with a status
 * and a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/HttpRequestReader.hpp"

namespace {
using State = HttpRequestReader::State;

// A request arrives in any pieces: byte by byte it reads the same as in one go, and nothing past
// its body is taken.
TEST(HttpRequestReaderTest, ARequestReadsTheSameInAnyPieces) {
    // The body is exactly the 11 bytes announced, and a second request follows it directly, which
    // must not leak into the body.
    const std::string wire =
        "POST /redeem HTTP/1.1\r\nHost: promo\r\ncontent-type: Application/JSON\r\nContent-Length: 11\r\n\r\n"
        "{\"a\": \"bc\"}GET / HTTP/1.1\r\n\r\n";
    // Pieces of 7 cut through names, line ends and the body; the whole text in one piece also
    // brings the next request along.
    for (const size_t piece : {wire.size(), size_t{1}, size_t{7}}) {
        SCOPED_TRACE(piece);
        HttpRequestReader reader(4096);
        State state = State::Reading;
        for (size_t at = 0; at < wire.size() && state == State::Reading; at += piece)
            state = reader.feed(std::string_view(wire).substr(at, piece));
        ASSERT_EQ(state, State::Complete);
        EXPECT_EQ(reader.request().method, "POST");
        EXPECT_EQ(reader.request().target, "/redeem");
        // Sent in lower case and asked for in mixed case: header names ignore case, while the
        // value keeps its own.
        EXPECT_EQ(reader.request().header("Content-Type"), "Application/JSON");
        EXPECT_EQ(reader.request().body, "{\"a\": \"bc\"}");
    }
}

TEST(HttpRequestReaderTest, WhatBreaksTheRulesEndsWithTheStatusToAnswer) {
    const struct {
        std::string wire;
        int status;
    } cases[] = {
        {"NOT HTTP\r\n\r\n", 400},
        {"GET /\r\n\r\n", 400},
        {"G(T / HTTP/1.1\r\n\r\n", 400},
        {"POST /redeem HTTP/1.1\r\nno colon here\r\n\r\n", 400},
        {"POST /redeem HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"POST /redeem HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"POST /redeem HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
        {"POST /redeem HTTP/1.1\r\nContent-Length: 4097\r\n\r\n", 413},
        {"GET / HTTP/1.1\r\nX-Long: " + std::string(9000, 'a'), 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wire.substr(0, 60));
        // With a limit of 4096, an announced length of 4097 is refused from the headers alone. The
        // 9,000-letter header is refused before its line has ended.
        HttpRequestReader reader(4096);
        EXPECT_EQ(reader.feed(c.wire), State::Refused);
        EXPECT_EQ(reader.refusedStatus(), c.status);
        EXPECT_FALSE(reader.refusedReason().empty());
    }
}
}  // namespace
