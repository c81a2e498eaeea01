#pragma once

#include <string>

class SceneRegistry;
class Scene;

// Every scene of the build, registered by name. Menus and screens are built in code; level
// scenes come from the level files found in the levels folder.
class SceneCatalog {
  public:
    // `reverseObjects` builds every level with its objects in reversed file order (the level
    // checker's test that an outcome does not hang on that order).
    static void registerAll(SceneRegistry& registry, const std::string& levelsDir,
                            bool reverseObjects = false);
    // The objects that live across scenes, present in every scene; copies that arrive with a
    // later scene remove themselves.
    static void addLongLivedServices(Scene& scene);
    // The loading scene's share of them: all but the energy engine.
    static void addLoadingServices(Scene& scene);
};
