#include "platform/AnalyticsSink.hpp"

#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/LogThrottle.hpp"

AnalyticsSink::AnalyticsSink(Clock clock) : AnalyticsLog(std::move(clock)) {}

AnalyticsSink::AnalyticsSink(std::filesystem::path file, Clock clock) : AnalyticsLog(std::move(clock)) {
    file_ = std::move(file);
    // A pipe or a folder under that name would hold the game's start in its open.
    std::error_code ec;
    const auto type = std::filesystem::status(*file_, ec).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::character) {
        lastError_ = "the analytics log \"" + file_->string() +
                     "\" is not a regular file; events are kept in memory only";
        std::cerr << "ferrowin: " << lastError_ << "\n";
        return;
    }
    const bool partialLastLine = endsInsideALine(*file_);
    out_.open(*file_, std::ios::app | std::ios::binary);
    // A run that ended mid-line (killed, disk full) left a partial line: the next event starts on
    // a line of its own rather than being glued onto it.
    if (out_ && partialLastLine) out_ << '\n';
    if (!out_) {
        lastError_ =
            "cannot open the analytics log \"" + file_->string() + "\"; events are kept in memory only";
        std::cerr << "ferrowin: " << lastError_ << "\n";
    }
}

bool AnalyticsSink::endsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

void AnalyticsSink::record(const std::string& name, const AnalyticsParams& params) {
    AnalyticsLog::record(name, params);
    if (file_) append(events().back());
}

void AnalyticsSink::append(const AnalyticsEvent& event) {
    if (!out_.is_open()) return;
    // Replace invalid UTF-8 rather than throw: an odd name must not stop the game.
    out_ << toJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        lastError_ = "cannot write to the analytics log \"" + file_->string() + "\"";
        // A full disk fails every event: said once a minute, not once an event.
        LogThrottle::standardError().say("analytics log write", lastError_);
        out_.clear();
    }
}
