#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The date format of HTTP headers, "ddd, dd MMM yyyy HH:mm:ss 'GMT'" in English names and
// universal time ("Tue, 15 Nov 1994 08:12:31 GMT"), read exactly: two-digit day, hours, minutes
// and seconds, a four-digit year, a real calendar day and the day name that belongs to it. Names
// are matched without regard to case.
class HttpDate {
  public:
    // Whole seconds since 1970-01-01 00:00:00 UTC, or nullopt when `text` is not such a date.
    static std::optional<int64_t> parse(std::string_view text);
};
