/*
 * Turns moments into fixed-width text and back. format() clamps, splits a moment into day and time
 * of day and prints both; parse() walks the text with one cursor that digits() and expect() move
 * forward only on a match. The text has seven decimals and a DateTime six, so format() adds a zero
 * and parse() drops the seventh digit.
 */
#include "economy/RoundTripTime.hpp"

#include <cstdio>

using namespace std::chrono;

namespace {
// The last whole second: a moment half a second later is clamped back to it as well.
constexpr DateTime kMaxValue =
    RoundTripTime::at(sys_days{year{9999} / December / 31}, hours{23}, minutes{59}, seconds{59});

// Reads exactly `count` digits at `at` into `value`, moving `at` past them.
bool digits(std::string_view text, size_t& at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}
}  // namespace

DateTime RoundTripTime::MinValue() {
    return DateTime{sys_days{year{1} / January / 1}};
}

std::string RoundTripTime::format(DateTime moment) {
    if (moment < MinValue()) moment = MinValue();
    if (moment > kMaxValue) moment = kMaxValue;
    // Rounds down rather than towards zero, so a moment before 1970 keeps a positive time of day:
    // -1 microsecond is 1969-12-31 at 23:59:59.999999.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<microseconds> time{moment - day};
    char text[40];
    // A microsecond is ten units of the seventh decimal: 123456 is printed as 1234560.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()) * 10);
    return text;
}

std::optional<DateTime> RoundTripTime::parse(std::string_view text) {
    size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(text, at, 4, y) || !expect(text, at, '-') || !digits(text, at, 2, mo) ||
        !expect(text, at, '-') || !digits(text, at, 2, d) || !expect(text, at, 'T') ||
        !digits(text, at, 2, h) || !expect(text, at, ':') || !digits(text, at, 2, mi) ||
        !expect(text, at, ':') || !digits(text, at, 2, s))
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() turns down days such as February 30, and a leap second written as 60 is refused.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    microseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        int64_t ticks = 0;
        size_t count = 0;
        // Stops after seven digits; an eighth is left unread and fails the end-of-text test below.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && count < 7; ++at, ++count)
            ticks = ticks * 10 + (text[at] - '0');
        if (count == 0) return std::nullopt;
        // Pads to seven digits: ".5" gives 5, then 5000000 units, then 500000 microseconds.
        for (size_t i = count; i < 7; ++i) ticks *= 10;
        fraction = microseconds{ticks / 10};
    }

    minutes offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int oh = 0, om = 0;
        if (!digits(text, at, 2, oh) || !expect(text, at, ':') || !digits(text, at, 2, om) || oh > 14 ||
            om > 59)
            return std::nullopt;
        offset = minutes{sign * (oh * 60 + om)};
    }
    if (at != text.size()) return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is taken off: 12:00:00+02:00 becomes
    // 10:00 UTC.
    return RoundTripTime::at(sys_days{date}, hours{h}, minutes{mi}, seconds{s}) + fraction - offset;
}
