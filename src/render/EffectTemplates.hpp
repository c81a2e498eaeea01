#pragma once

#include <string>

#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"
#include "render/ProceduralEffect.hpp"

// Effect templates by resource path, the way game code loads them ("Effects/Fire_B"). The
// engine holds none of its own: the game adds its effects at start-up.
class EffectTemplates {
  public:
    // The template at `path`; an empty Prefab (false) when there is none.
    static Prefab get(const std::string& path);
    // Whether a template was added at `path`.
    static bool has(const std::string& path);
    // Adds or replaces a template.
    static void add(const std::string& path, Prefab prefab);

    // A template of an object drawing a procedural effect of `size` world units with `look`,
    // lasting `duration` seconds (0: until its placer destroys it).
    static Prefab procedural(const std::string& name, float duration, Vec2 size, ProceduralEffect::Look look);
};
