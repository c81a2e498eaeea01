/*
 * Answers conditions by name: the scene prefix is checked against the current engine's scene, and
 * other names are looked up in a table of callbacks, where defining a name again replaces its
 * callback.
 */
#include "engine/StopConditions.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

namespace {
constexpr std::string_view kScenePrefix = "Scene:";
}

std::map<std::string, std::function<bool()>>& StopConditions::table() {
    static std::map<std::string, std::function<bool()>> all;
    return all;
}

void StopConditions::define(const std::string& name, std::function<bool()> holds) {
    table()[name] = std::move(holds);
}

bool StopConditions::isKnown(const std::string& what) {
    // The bare prefix names no scene and counts as unknown.
    return what.starts_with(kScenePrefix) ? what.size() > kScenePrefix.size() : table().count(what) > 0;
}

bool StopConditions::holds(const std::string& what) {
    if (what.starts_with(kScenePrefix)) {
        Engine* engine = Engine::current();
        return engine && engine->scene().name() == what.substr(kScenePrefix.size());
    }
    auto it = table().find(what);
    // An undefined name or an empty function reads as false.
    return it != table().end() && it->second && it->second();
}
