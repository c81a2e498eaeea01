/*
 * Writes a message when its kind is new or was last written at least kPeriod ago, and otherwise
 * just counts it.
 */
#include "engine/LogThrottle.hpp"

#include <iostream>

LogThrottle::LogThrottle(std::ostream& out, Clock clock) : out_(out), clock_(std::move(clock)) {}

bool LogThrottle::say(const std::string& kind, const std::string& message) {
    const auto now = clock_();
    auto [it, first] = kinds_.try_emplace(kind);
    Kind& seen = it->second;
    // A new kind's lastWritten is still the clock's epoch, so `first` decides instead.
    if (!first && now - seen.lastWritten < kPeriod) {
        ++seen.heldBack;
        return false;
    }
    out_ << "ferrowin: " << message;
    if (seen.heldBack > 0)
        out_ << " (and " << seen.heldBack << " more like it since "
             << (now - seen.lastWritten) / std::chrono::seconds(1) << " s ago)";
    out_ << "\n";
    // Held-back messages leave this time alone, so a steady repeat cannot prolong its own silence.
    seen.lastWritten = now;
    seen.heldBack = 0;
    return true;
}

LogThrottle& LogThrottle::standardError() {
    static LogThrottle throttle(std::cerr);
    return throttle;
}
