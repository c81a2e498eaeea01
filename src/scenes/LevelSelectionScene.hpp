#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Prefab.hpp"

class Scene;

// The "LevelSelection" scene: the painted backdrop, a home button, the energy read-out, and a
// card holding the page holder ("LevelHolder", one screen wide, seen through the card's
// "Viewport") that the levelSelectionManagerScript fills at run time with pages ("Page-1", ...)
// of level buttons ("Level 1" ... on every page) from the template below; the page buttons
// ("LastPageBtn", "NextPageBtn") and dots; and the out-of-energy pop-up.
//
// The number of levels is the run of level files Level1.json, Level2.json, ... with no gap;
// files past a gap are reported and left out (their buttons could not be reached in order).
class LevelSelectionScene {
  public:
    static void build(Scene& scene, const std::string& levelsDir);

    // The numbers N of the files LevelN.json in `levelsDir`, ascending. A folder that cannot be
    // read gives none and a reason in `error`.
    static std::vector<int> levelNumbers(const std::filesystem::path& levelsDir,
                                         std::string* error = nullptr);
    // How many levels the list shows for those numbers: 1, 2, ... up to the first gap.
    static int playableLevels(const std::vector<int>& numbers);

    // The level button: its face, its number "LevelIndex", its stars "Stars/Star1..3" (each with
    // "starImageOn" and "starImageOff") and its padlock "Lock".
    static Prefab levelButtonTemplate();

    static constexpr const char* kCanvasName = "LevelSelection";
    static constexpr int kPopUpSortingOrder = 30;
};
