#pragma once

#include <string>

#include "engine/Prefab.hpp"

// Effect templates by resource path, the way game code loads them ("Effects/Fire_B",
// "Effects/CFX3_Hit_SmokePuff", "Effects/CFX4 Magic Hit"). Other parts of the game may add
// templates of their own under further paths.
class EffectTemplates {
  public:
    // The template at `path`; an empty Prefab (false) when there is none.
    static Prefab get(const std::string& path);
    static bool has(const std::string& path);
    // Adds or replaces a template.
    static void add(const std::string& path, Prefab prefab);

    static constexpr const char* kFire = "Effects/Fire_B";
    static constexpr const char* kSmokePuff = "Effects/CFX3_Hit_SmokePuff";
    static constexpr const char* kMagicHit = "Effects/CFX4 Magic Hit";
};
