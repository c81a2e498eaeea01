/*
 * Keeps the templates in a deque in registration order, and a map from each name to its index
 * there, which find() and names() use.
 */
#include "level/LevelTemplates.hpp"

#include <stdexcept>

LevelTemplate& LevelTemplates::add(std::string name, Prefab prefab, std::string summary) {
    if (byName_.count(name)) throw std::logic_error("level template \"" + name + "\" registered twice");
    // The size before the append is the new element's index, 0 for the first template. The name is
    // copied as key here, before the next line moves it away.
    byName_[name] = templates_.size();
    templates_.emplace_back(std::move(name), std::move(prefab), std::move(summary));
    return templates_.back();
}

const LevelTemplate* LevelTemplates::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &templates_[it->second];
}

std::vector<std::string> LevelTemplates::names() const {
    std::vector<std::string> out;
    for (const auto& [name, index] : byName_) out.push_back(name);
    return out;
}

const LevelTemplate::Budget& LevelTemplates::movingBodyBudget() {
    static const LevelTemplate::Budget budget{"moving bodies", kMaxMovingBodies,
                                              "a pin counts as 2; fills of drops (\"Drops\") do not count"};
    return budget;
}
