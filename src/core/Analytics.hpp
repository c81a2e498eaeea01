#pragma once

#include <map>
#include <string>
#include <variant>

class AnalyticsSink;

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

// The analytics service the game sends its custom events to:
//   Analytics::CustomEvent("LevelStart", {{"Level", 3}});
// Events go to the installed sink; with none installed they are kept in memory only.
class Analytics {
  public:
    static void CustomEvent(const std::string& name, const AnalyticsParams& params = {});

    // The caller keeps ownership and uninstalls (null) before destroying it.
    static void install(AnalyticsSink* sink) { installed_ = sink; }
    // The installed sink, else the in-memory one.
    static AnalyticsSink& sink();

  private:
    static inline AnalyticsSink* installed_ = nullptr;
};
