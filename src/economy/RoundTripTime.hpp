#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A moment of the daily-reward calendar: microseconds since 1970-01-01 00:00:00 UTC.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

// The calendar's date-time text, the round-trip format "O" of a UTC moment:
// "2023-11-14T22:13:20.0000000Z" (seven digits of fractions of a second). Stored claim times use it.
class RoundTripTime {
  public:
    // The earliest moment the format can hold, 0001-01-01T00:00:00.
    static DateTime MinValue();

    // Years 1 to 9999; a moment outside them is written clamped to that range.
    static std::string format(DateTime moment);
    // Reads "yyyy-MM-ddTHH:mm:ss", optionally followed by "." and one to seven digits, then "Z",
    // an offset "+hh:mm" / "-hh:mm", or nothing (taken as UTC). Nullopt for any other text or a
    // date that does not exist.
    static std::optional<DateTime> parse(std::string_view text);

    // The moment `h`:`m`:`s` of `day`. Each part is widened to microseconds before they are summed:
    // summed in their own types, the minutes since 1970 of a day in year 9999 pass 2^31, and the
    // standard durations are 32 bits wide in some standard libraries (`long` on WebAssembly).
    template <class Days, class Hours, class Minutes, class Seconds>
    static constexpr DateTime at(std::chrono::sys_time<Days> day, Hours h, Minutes m, Seconds s) {
        using std::chrono::microseconds;
        return std::chrono::time_point_cast<microseconds>(day) + microseconds{h} + microseconds{m} +
               microseconds{s};
    }
};
