#pragma once

#include <nlohmann/json.hpp>

class Scene;

// The "characters" section of the run report: every heroine, duck and dinosaur of a level
// scene, in scene order, with its object name, its state by name and whether it is dead (and a
// duck's skin).
class CharacterReport {
  public:
    // The section for `scene` (a list, empty in a level without characters); null when the
    // scene is no level (it has no level manager).
    static nlohmann::json of(const Scene& scene);
    // Adds the section to every run report (once per process).
    static void registerContributor();
};
