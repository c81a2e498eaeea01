/*
 * Turns the counts per state into a JSON object keyed by state name, writing a zero for a state
 * without drops.
 */
#include "liquids/DropReport.hpp"

#include "liquids/DropRegistry.hpp"
#include "liquids/DynamicParticle.hpp"

nlohmann::json DropReport::section(const Scene& scene) {
    const auto counts = DropRegistry::countByState(scene);
    nlohmann::json drops = nlohmann::json::object();
    for (size_t i = 0; i < counts.size(); ++i)
        drops[DynamicParticle::stateName(static_cast<DynamicParticle::STATES>(i))] = counts[i];
    return drops;
}
