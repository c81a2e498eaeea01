#pragma once

#include <optional>

#include "liquids/DynamicParticle.hpp"

class GameObject;

// How characters and props read a liquid drop that touches them: the state of the drop on an
// object tagged "DynamicParticle", at this moment. A fixed lava drop (LavaScript) reads as the
// state it keeps. Objects with another tag, or with no drop on them, read as no drop at all.
class DropState {
  public:
    // The drop's state now, nothing when the object is no drop.
    static std::optional<DynamicParticle::STATES> of(const GameObject* object);
    static bool isLava(const GameObject* object) { return of(object) == DynamicParticle::STATES::LAVA; }
    static bool isWater(const GameObject* object) { return of(object) == DynamicParticle::STATES::WATER; }
    // True for an object tagged as a drop, whatever its state.
    static bool isDrop(const GameObject* object);
};
