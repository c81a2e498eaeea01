#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/Analytics.hpp"

// The desktop's analytics service: every event is kept in memory and, when the sink has a file,
// appended to it at once as one JSON line:
//   {"event":"LevelStart","params":{"Level":3},"time":1700000000.25}
// Main thread only.
class AnalyticsSink : public AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Keeps events in memory only.
    explicit AnalyticsSink(Clock clock = {});
    // Also appends every event to `file` (created when missing, never truncated; when its last
    // line is partial, the first event starts on a new line).
    explicit AnalyticsSink(std::filesystem::path file, Clock clock = {});

    // Keeps the event and, with a file, appends it; a failed write is kept in lastError().
    void record(const std::string& name, const AnalyticsParams& params) override;

    const std::optional<std::filesystem::path>& file() const { return file_; }
    // The latest failure to write the file; empty when none happened.
    const std::string& lastError() const { return lastError_; }

  private:
    static bool endsInsideALine(const std::filesystem::path& file);
    void append(const AnalyticsEvent& event);

    std::optional<std::filesystem::path> file_;
    std::ofstream out_;
    std::string lastError_;
};
