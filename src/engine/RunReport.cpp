/*
 * Builds the report by writing the engine's values first and then letting the contributors, in
 * order of registration, add to the same object, so a contributor can overwrite an earlier key.
 */
#include "engine/RunReport.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

std::vector<std::pair<std::string, RunReport::Contributor>>& RunReport::contributors() {
    static std::vector<std::pair<std::string, Contributor>> all;
    return all;
}

void RunReport::addContributor(const std::string& name, Contributor contributor) {
    for (auto& [n, c] : contributors())
        if (n == name) {
            // A repeated name replaces the old function but keeps its place in the order.
            c = std::move(contributor);
            return;
        }
    contributors().emplace_back(name, std::move(contributor));
}

nlohmann::json RunReport::build() {
    nlohmann::json report = nlohmann::json::object();
    if (Engine* engine = Engine::current()) {
        report["scene"] = engine->scene().name();
        report["frames"] = engine->clock().frameCount;
        report["gameTime"] = engine->clock().time;
    }
    for (auto& [name, contribute] : contributors()) contribute(report);
    return report;
}
