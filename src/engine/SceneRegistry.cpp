/*
 * Exact names win over resolvers, which are asked in the order added; names() lists only the
 * scenes added by name.
 */
#include "engine/SceneRegistry.hpp"

SceneRegistry::Builder SceneRegistry::find(const std::string& name) const {
    if (auto it = builders_.find(name); it != builders_.end()) return it->second;
    for (const auto& resolve : resolvers_)
        if (Builder b = resolve(name)) return b;
    return {};
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
}
