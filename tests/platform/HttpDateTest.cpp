/*
 * Checks that HttpDate::parse turns the fixed-length HTTP date into seconds since 1970 and rejects
 * everything else, including near misses such as a wrong weekday or a trailing space.
 */
#include <gtest/gtest.h>

#include "platform/HttpDate.hpp"

TEST(HttpDateTest, ReadsExactlyTheHttpDateFormat) {
    const struct {
        const char* text;
        // nullopt marks text that must be refused. It has to be separate from -1, which is a valid
        // result: one second before the start of 1970.
        std::optional<int64_t> seconds;
    } cases[] = {
        {"Thu, 01 Jan 1970 00:00:10 GMT", 10},
        {"Tue, 15 Nov 1994 08:12:31 GMT", 784887151},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Wed, 31 Dec 1969 23:59:59 GMT", -1},
        {"tue, 15 nov 1994 08:12:31 GMT", 784887151},     // names in any case
        {"Wed, 15 Nov 1994 08:12:31 GMT", std::nullopt},  // 15 November 1994 was a Tuesday
        {"Thu, 29 Feb 2023 12:00:00 GMT", std::nullopt},  // no such day
        {"Tue, 15 Nov 1994 24:00:00 GMT", std::nullopt},
        {"Tue, 15 Nov 1994 08:12:60 GMT", std::nullopt},
        {"Tue, 5 Nov 1994 08:12:31 GMT", std::nullopt},  // two-digit day
        {"Tue, 15 Nov 1994 08:12:31 UTC", std::nullopt},
        {"Tue, 15 Nov 1994 08:12:31 GMT ", std::nullopt},
        {"Tuesday, 15-Nov-94 08:12:31 GMT", std::nullopt},  // the obsolete RFC 850 form
        {"Someday, 99 Foo 20x5 25:61:61 PST", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpDate::parse(c.text), c.seconds) << c.text;
}
