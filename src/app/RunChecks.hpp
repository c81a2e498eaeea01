#pragma once

#include <filesystem>
#include <string>

class SceneRegistry;

// What the command line names is checked before the run starts, so that a wrong flag is refused
// (exit 2) before any frame runs and before anything is stored, never found out at the end.
class RunChecks {
  public:
    // A file the run will write at its end (--report, --screenshot): its folder must exist and be
    // writable, and the file, when it exists, must be a writable regular file. False with `error`
    // naming the option and the path.
    static bool outputFile(const std::string& option, const std::filesystem::path& file, std::string& error);
    // The levels folder (--levels) must exist and be a folder.
    static bool levelsFolder(const std::filesystem::path& folder, std::string& error);
    // "LevelEndGame, LevelSelection, LoadingScene, MainMenu, Level1-Level5": the scenes of the
    // registry and the levels of the folder, for a message about a scene that is not there.
    static std::string knownScenes(const SceneRegistry& registry, const std::filesystem::path& levelsFolder);
};
