/*
 * Lists a level's characters as JSON and feeds that list to the run report. The contributor asks
 * for the current engine when it is called, not when it is registered, so registering needs no
 * engine. Without an engine or a level it leaves the report untouched.
 */
#include "characters/CharacterReport.hpp"

#include "characters/DuckScript.hpp"
#include "characters/GirlScript.hpp"
#include "characters/enemyScript.hpp"
#include "engine/Engine.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "level/LevelManagerScript.hpp"

nlohmann::json CharacterReport::of(const Scene& scene) {
    // The null pointer becomes a JSON null, which the contributor tells apart from an empty array:
    // null leaves the key out, while a level without characters still reports [].
    if (!scene.findObjectOfType<LevelManagerScript>()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    // Inactive ones too: a character is still in the level while hidden.
    for (Component* c : scene.findObjectsOfType<Component>(true)) {
        // The casts are tried in turn and the first match wins, so a component adds at most one
        // entry and one of another type adds none.
        if (auto* girl = dynamic_cast<GirlScript*>(c))
            list.push_back({{"name", girl->gameObject().name()},
                            {"state", GirlScript::stateName(girl->currentState)},
                            {"dead", girl->isDead}});
        else if (auto* duck = dynamic_cast<DuckScript*>(c))
            list.push_back({{"name", duck->gameObject().name()},
                            {"state", DuckScript::stateName(duck->currentState)},
                            {"dead", duck->isDead},
                            {"skin", duck->skeletonAnimatoin ? duck->skeletonAnimatoin->skinName() : ""}});
        else if (auto* dino = dynamic_cast<enemyScript*>(c))
            list.push_back({{"name", dino->gameObject().name()},
                            {"state", enemyScript::stateName(dino->currentState)},
                            {"dead", dino->isDead()}});
    }
    return list;
}

void CharacterReport::registerContributor() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::addContributor("characters", [](nlohmann::json& report) {
        Engine* engine = Engine::current();
        if (!engine) return;
        nlohmann::json list = of(engine->scene());
        if (!list.is_null()) report["characters"] = std::move(list);
    });
}
