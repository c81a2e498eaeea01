/*
 * Collects named events with their parameters and a timestamp, and turns them into JSON.
 * CustomEvent() hands each event to sink(), which picks the installed log or a built-in one.
 * record() stamps the event with the log's clock, and reportJson() later reads the stored list.
 */
#include "core/Analytics.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

double systemUnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A float widened to double prints its binary noise (0.1f -> 0.10000000149011612); go through the
// float's shortest decimal form so the line reads 0.1.
double shortestDouble(float value) {
    char text[32];
#ifdef __cpp_lib_to_chars
    // to_chars writes no terminating zero, so end marks where from_chars must stop.
    auto [end, ec] = std::to_chars(std::begin(text), std::end(text), value);
    if (ec != std::errc()) return value;
    double result = value;
    std::from_chars(text, end, result);
    return result;
#else
    // A standard library without float to_chars (the web build's): the fewest digits that read
    // back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits are enough to restore any finite float; 0.1f already matches at
        // one. NaN equals nothing, itself included, and falls through to the return below.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double result = std::strtod(text, nullptr);
        if (static_cast<float>(result) == value) return result;
    }
    return value;
#endif
}

nlohmann::json paramJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return shortestDouble(v);
            else
                return v;
        },
        value);
}

}  // namespace

AnalyticsLog::AnalyticsLog(Clock clock) : clock_(clock ? std::move(clock) : Clock(systemUnixSeconds)) {}

void AnalyticsLog::record(const std::string& name, const AnalyticsParams& params) {
    events_.push_back(AnalyticsEvent{name, params, clock_()});
}

nlohmann::json AnalyticsLog::toJson(const AnalyticsEvent& event, bool withTime) {
    // Started as an object, so an event without parameters gives {} and not null.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : event.params) params[key] = paramJson(value);
    nlohmann::json line = {{"event", event.name}, {"params", std::move(params)}};
    if (withTime) line["time"] = event.time;
    return line;
}

nlohmann::json AnalyticsLog::reportJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& event : events_) list.push_back(toJson(event, false));
    return list;
}

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    sink().record(name, params);
}

AnalyticsLog& Analytics::sink() {
    // Created at first use with the system clock; its events remain when another log is installed
    // later.
    static AnalyticsLog inMemory;
    return installed_ != nullptr ? *installed_ : inMemory;
}
