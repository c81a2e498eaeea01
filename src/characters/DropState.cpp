#include "characters/DropState.hpp"

#include "engine/GameObject.hpp"
#include "liquids/LavaScript.hpp"

namespace {
constexpr const char* kDropTag = "DynamicParticle";
}

bool DropState::isDrop(const GameObject* object) {
    return object && object->compareTag(kDropTag);
}

std::optional<DynamicParticle::STATES> DropState::of(const GameObject* object) {
    if (!isDrop(object)) return std::nullopt;
    // Also a drop already on its way out this frame: a lava drop put out by water in the same
    // physics step still touched what it touched.
    for (const auto& c : object->components()) {
        if (auto* drop = dynamic_cast<const DynamicParticle*>(c.get())) return drop->currentState;
        if (auto* lava = dynamic_cast<const LavaScript*>(c.get())) return lava->currentState;
    }
    return std::nullopt;
}
