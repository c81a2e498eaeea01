#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Scene;
class SceneRegistry;
struct LevelFile;

// Builds the level scenes: "Level" + number from the level file LevelN.json of the levels folder
// (docs/level-format.md), plus the camera, the backdrop, the level manager, the UI event system
// and the standard screens every level carries (LevelScreens).
class LevelSceneBuilder {
  public:
    // The game's own levels folder.
    static std::filesystem::path defaultLevelsDir();

    // Adds a resolver that answers "LevelN" for every LevelN.json in `levelsDir` (looked up when
    // the scene is asked for, so files added later are found), and registers the level's part
    // of the run report and the stop conditions "Win" and "Lost".
    // With `reverseObjects` the objects are placed in reversed file order.
    static void registerLevels(SceneRegistry& registry, const std::filesystem::path& levelsDir,
                               bool reverseObjects = false);

    // Fills `scene` from a checked level file.
    static void build(Scene& scene, const LevelFile& level);
    // Loads and checks `file`, then builds the level; on a bad file builds a scene showing the
    // error instead (nothing of the level), prints it and returns it (naming the file and the
    // place in it). The level resolver hands that error to the engine as the load's error.
    static std::optional<std::string> buildFromFile(Scene& scene, const std::filesystem::path& file,
                                                    bool reverseObjects = false);

    // Checks every level file of a folder; one message per bad file (the level checker's job).
    static std::vector<std::string> checkAll(const std::filesystem::path& levelsDir);

    // When `name` is a level scene, the problem of its file, if any: a run that starts in a level
    // reports a broken file before its first frame.
    static std::optional<std::string> checkLevelScene(const std::filesystem::path& levelsDir,
                                                      const std::string& name);

    // The run report's "level" section and the stop conditions "Win" and "Lost".
    static void registerReport();

  private:
    static void buildErrorScene(Scene& scene, const std::string& error);
};
