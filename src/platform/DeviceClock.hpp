#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The device's wall clock, behind an interface so that tests and headless runs can set the time.
// The game reads it through DeviceClock::current(): the system clock unless another one was
// installed (the headless runner installs a ManualClock that the frames and input scripts move
// on).
class DeviceClock {
  public:
    // A calendar date and time of day, as the device shows it (local) or in UTC.
    struct CalendarTime {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int dayOfWeek = 4;         // 0 = Sunday
        int utcOffsetSeconds = 0;  // local time minus UTC
    };

    virtual ~DeviceClock() = default;

    // Unix time (UTC) in milliseconds.
    virtual int64_t unixMillis() const = 0;
    // Unix time in whole seconds, rounded down.
    int64_t unixSeconds() const;

    // The current time as a calendar date, local or UTC.
    CalendarTime localNow() const { return toLocal(unixSeconds()); }
    CalendarTime utcNow() const { return toUtc(unixSeconds()); }

    // The installed clock, else the system clock.
    static DeviceClock& current();
    // Makes `clock` the current one (null goes back to the system clock); returns the previous
    // installed clock. Shared ownership, so a clock cannot die while it is current.
    static std::shared_ptr<DeviceClock> install(std::shared_ptr<DeviceClock> clock);

    // Calendar conversions of a Unix time, in the process's time zone and in UTC.
    static CalendarTime toLocal(int64_t unixSeconds);
    static CalendarTime toUtc(int64_t unixSeconds);
    // "2024-05-01 12:00:00" in local time, for diagnostics.
    static std::string formatLocal(int64_t unixSeconds);

  private:
    static std::shared_ptr<DeviceClock>& installed();
};

// The real clock of the machine.
class SystemClock : public DeviceClock {
  public:
    int64_t unixMillis() const override;
};

// A clock that moves only when told to: tests, and headless runs, where every frame moves it on
// by its real time (1/60 s) and input scripts move it on with {"clock": seconds}.
class ManualClock : public DeviceClock {
  public:
    explicit ManualClock(int64_t unixSeconds = 0) : millis_(unixSeconds * 1000) {}
    // A manual clock showing the real time now.
    static std::shared_ptr<ManualClock> startingNow();

    int64_t unixMillis() const override { return millis_.load(); }
    // Sets the time, in seconds or milliseconds since the Unix epoch.
    void set(int64_t unixSeconds) { millis_.store(unixSeconds * 1000); }
    void setMillis(int64_t unixMillis) { millis_.store(unixMillis); }
    // Moves the clock on (negative values set it back, like a player changing the device time).
    void advance(int64_t seconds) { millis_.fetch_add(seconds * 1000); }
    void advanceMillis(int64_t millis) { millis_.fetch_add(millis); }
    // Moves the clock on by a duration that need not be whole milliseconds: the fractions are
    // carried, so sixty frames of 1/60 s move it exactly one second. Main thread only.
    void elapse(double seconds);

  private:
    std::atomic<int64_t> millis_;
    double carriedMillis_ = 0.0;
};
