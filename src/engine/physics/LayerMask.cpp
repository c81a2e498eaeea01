/*
 * Each lookup goes through the current engine to its physics world's layer table, so the answer
 * depends on which engine is running at the call.
 */
#include "engine/physics/LayerMask.hpp"

#include "engine/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

int LayerMask::NameToLayer(std::string_view name) {
    Engine* engine = Engine::current();
    return engine ? engine->physics().layers().nameToLayer(name) : -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    Engine* engine = Engine::current();
    // With no engine the name is empty.
    return engine ? engine->physics().layers().layerToName(layer) : std::string_view{};
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    Engine* engine = Engine::current();
    return engine ? engine->physics().layers().getMask(names) : 0u;
}
