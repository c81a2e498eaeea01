#pragma once

#include <string>

class SceneRegistry;
class Scene;

// Every scene of the build, registered by name. Menus and screens are built in code; level
// scenes come from the level files found in the levels folder.
class SceneCatalog {
  public:
    static void registerAll(SceneRegistry& registry, const std::string& levelsDir);
    // The objects that live across scenes, present in every scene; copies that arrive with a
    // later scene remove themselves.
    static void addLongLivedServices(Scene& scene);
    // The loading scene's share of them: all but the energy engine.
    static void addLoadingServices(Scene& scene);
};
