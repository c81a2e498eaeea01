#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>

// Keeps a failure that repeats (every write on a full disk, say) from flooding the standard
// error: a message is written once per kind and minute; the ones held back in between are
// counted, and the next one of that kind written says how many there were
// ("... (and 1386 more like it since 60 s ago)").
class LogThrottle {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kPeriod{60};

    // `clock` tells the time (tests hand in their own).
    explicit LogThrottle(std::ostream& out, Clock clock = &std::chrono::steady_clock::now);

    // Writes "ferrowin: MESSAGE" unless a message of `kind` was written less than kPeriod ago.
    // True when it was written.
    bool say(const std::string& kind, const std::string& message);

    // The game's own, writing to the standard error.
    static LogThrottle& standardError();

  private:
    struct Kind {
        std::chrono::steady_clock::time_point lastWritten;
        long heldBack = 0;
    };
    std::ostream& out_;
    Clock clock_;
    std::map<std::string, Kind> kinds_;
};
