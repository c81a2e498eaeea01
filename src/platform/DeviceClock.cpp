/*
 * Supplies the current time through a replaceable clock and converts Unix times to calendar
 * fields. current() picks the clock that install() put in place, or falls back to a static system
 * clock. A clock supplies unixMillis() alone; seconds and calendar times are derived from it.
 */
#include "platform/DeviceClock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
// std::tm counts years from 1900 and months from 0, so 124 and 4 become 2024 and 5 (May).
DeviceClock::CalendarTime fromTm(const std::tm& tm, int utcOffsetSeconds) {
    DeviceClock::CalendarTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.dayOfWeek = tm.tm_wday;
    out.utcOffsetSeconds = utcOffsetSeconds;
    return out;
}
}  // namespace

// Plain division rounds toward zero, so -1 ms would give second 0; here -((1 + 999) / 1000) gives
// -1, and -1000 ms gives -1 too.
int64_t DeviceClock::unixSeconds() const {
    const int64_t ms = unixMillis();
    // Round toward minus infinity, so that times before 1970 stay on the right second.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::shared_ptr<DeviceClock>& DeviceClock::installed() {
    static std::shared_ptr<DeviceClock> clock;
    return clock;
}

DeviceClock& DeviceClock::current() {
    static SystemClock system;
    const auto& clock = installed();
    return clock ? *clock : static_cast<DeviceClock&>(system);
}

std::shared_ptr<DeviceClock> DeviceClock::install(std::shared_ptr<DeviceClock> clock) {
    std::shared_ptr<DeviceClock> previous = std::move(installed());
    installed() = std::move(clock);
    return previous;
}

DeviceClock::CalendarTime DeviceClock::toLocal(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm, static_cast<int>(tm.tm_gmtoff));
}

DeviceClock::CalendarTime DeviceClock::toUtc(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fromTm(tm, 0);
}

std::string DeviceClock::formatLocal(int64_t unixSeconds) {
    const CalendarTime c = toLocal(unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

int64_t SystemClock::unixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::elapse(double seconds) {
    // Written this way, the test also turns away NaN.
    if (!(seconds > 0.0)) return;
    const double total = seconds * 1000.0 + carriedMillis_;
    // The small allowance catches a sum that lands just under a whole number. Three frames of 1/60
    // s add 16, 17 and 17 ms, 50 in all; a third total of 16.9999999 would otherwise add 16.
    const double whole = std::floor(total + 1e-6);  // 1/60 s is 16.666... ms
    // The allowance can make whole exceed total, so the carry is kept from going negative.
    carriedMillis_ = std::max(0.0, total - whole);
    millis_.fetch_add(static_cast<int64_t>(whole));
}

std::shared_ptr<ManualClock> ManualClock::startingNow() {
    auto clock = std::make_shared<ManualClock>();
    clock->setMillis(SystemClock().unixMillis());
    return clock;
}
