#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

// A parameter value of an analytics custom event.
using AnalyticsValue = std::variant<int, float, std::string>;
// The small dictionary of parameters sent with an event, keyed by name.
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// One custom event as the analytics service received it; `time` is the Unix time in seconds.
struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    double time = 0.0;
};

// The events of a run, kept in memory (for the run report and tests). A platform's analytics
// service derives from it to send or store events as well. Main thread only.
class AnalyticsLog {
  public:
    // Unix time in seconds; the app hands in its device clock so that replays control it.
    using Clock = std::function<double()>;

    explicit AnalyticsLog(Clock clock = {});
    virtual ~AnalyticsLog() = default;

    // Keeps the event with the time from the clock.
    virtual void record(const std::string& name, const AnalyticsParams& params);

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Forgets the events kept in memory.
    void clear() { events_.clear(); }

    // One event as JSON, with or without its time (the run report leaves it out).
    static nlohmann::json toJson(const AnalyticsEvent& event, bool withTime = true);
    // The events kept in memory as a JSON list for the run report.
    nlohmann::json reportJson() const;

  private:
    Clock clock_;
    std::vector<AnalyticsEvent> events_;
};

// The analytics service the game sends its custom events to:
//   Analytics::CustomEvent("LevelStart", {{"Level", 3}});
// Events go to the installed log; with none installed they are kept in memory only.
class Analytics {
  public:
    // Records the event in the installed log, else in the one kept in memory.
    static void CustomEvent(const std::string& name, const AnalyticsParams& params = {});

    // The caller keeps ownership and uninstalls (null) before destroying it.
    static void install(AnalyticsLog* log) { installed_ = log; }
    // The installed log, else the in-memory one.
    static AnalyticsLog& sink();

  private:
    static inline AnalyticsLog* installed_ = nullptr;
};
