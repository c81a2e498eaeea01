#include "core/Analytics.hpp"

#include "platform/AnalyticsSink.hpp"

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    sink().record(name, params);
}

AnalyticsSink& Analytics::sink() {
    static AnalyticsSink inMemory;
    return installed_ != nullptr ? *installed_ : inMemory;
}
