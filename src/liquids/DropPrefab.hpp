#pragma once

#include "engine/Prefab.hpp"
#include "liquids/DynamicParticle.hpp"

class Scene;

// The liquid drop template, "LiquidPhysics/DynamicParticle": a small round body tagged
// "DynamicParticle" that does not turn (so its stretch stays level), slides with little
// friction, and carries one picture per state ("Water", "Gas", "Lava"; the liquid renderer draws
// the one shown).
class DropPrefab {
  public:
    static constexpr const char* kPath = "LiquidPhysics/DynamicParticle";
    static constexpr float kRadius = 0.12f;  // the body; drawn larger so that drops merge

    static Prefab prefab(DynamicParticle::STATES state = DynamicParticle::STATES::WATER);
    // Adds the template to the effect templates under kPath (once).
    static void registerTemplate();
    // The state of the drop a template makes, read off a copy built (and destroyed) in `scene`;
    // NONE for a template that makes no drop.
    static DynamicParticle::STATES stateOf(const Prefab& templ, Scene& scene);
};
