#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Analytics.hpp"

// Receives the game's analytics custom events. Each event is kept in memory (for the run report
// and tests) and, when the sink has a file, appended to it at once as one JSON line:
//   {"event":"LevelStart","params":{"Level":3},"time":1700000000.25}
// Main thread only.
class AnalyticsSink {
  public:
    // Unix time in seconds; the app hands in its device clock so that replays control it.
    using Clock = std::function<double()>;

    static constexpr const char* kFileName = "analytics.jsonl";

    // Keeps events in memory only.
    explicit AnalyticsSink(Clock clock = {});
    // Also appends every event to `file` (created when missing, never truncated).
    explicit AnalyticsSink(std::filesystem::path file, Clock clock = {});

    void record(const std::string& name, const AnalyticsParams& params);

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Forgets the events kept in memory; the file keeps its lines.
    void clear() { events_.clear(); }

    const std::optional<std::filesystem::path>& file() const { return file_; }
    // The latest failure to write the file; empty when none happened.
    const std::string& lastError() const { return lastError_; }

    // One event as JSON, with or without its time (the run report leaves it out).
    static nlohmann::json toJson(const AnalyticsEvent& event, bool withTime = true);
    // The events kept in memory as a JSON list for the run report.
    nlohmann::json reportJson() const;

  private:
    void append(const AnalyticsEvent& event);

    Clock clock_;
    std::optional<std::filesystem::path> file_;
    std::ofstream out_;
    std::vector<AnalyticsEvent> events_;
    std::string lastError_;
};
