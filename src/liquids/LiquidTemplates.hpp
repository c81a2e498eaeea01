#pragma once

#include "level/LevelTemplate.hpp"
#include "liquids/DropRegistry.hpp"

class LevelTemplates;

// The liquids level files place: "Drops" (a rectangle filled with drops), "Drop", "LavaRock",
// "Drain", the sources "LavaGenerator", "LavaGeneratorWithTimeLimit", "LavaGeneratorNonStop",
// "ParticleGenerator" and "Spawner", and the fields "ForceField" and "PushField". Sources copy a
// lava drop unless their `drop` field says otherwise; trigger areas take a `size`.
class LiquidTemplates {
  public:
    static constexpr double kMaxDropsPerLevel = DropRegistry::kMaxLiveDrops;

    // Registers the templates above.
    static void registerAll(LevelTemplates& templates);
    // The drops a level may place from the start (the sources add theirs as it runs).
    static const LevelTemplate::Budget& dropBudget();
};
