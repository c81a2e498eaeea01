#pragma once

// The game's visual effects, loaded by resource path the way game code asks for them
// (EffectTemplates::get(GameEffects::kFire)): flickering flames, a smoke puff that swells and
// fades, a sparkling magic hit, all drawn by code in the game's palette.
class GameEffects {
  public:
    static constexpr const char* kFire = "Effects/Fire_B";
    static constexpr const char* kSmokePuff = "Effects/CFX3_Hit_SmokePuff";
    static constexpr const char* kMagicHit = "Effects/CFX4 Magic Hit";

    // Adds the templates above to the engine's effect templates (again: replaces them).
    static void registerAll();
};
