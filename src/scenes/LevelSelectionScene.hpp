#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Scene;

// The "LevelSelection" scene as it stands until the full paged screen is built: one button per
// level file LevelN.json of the levels folder, in level order, twenty to a page that the player
// swipes or turns with the arrows; a home button; the energy read-out; and the "No energy" note.
// A LevelSelectionPlaceholderScript shows each level's state and handles the taps.
class LevelSelectionScene {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;

    static void build(Scene& scene, const std::string& levelsDir);

    // The numbers N of the files LevelN.json in `levelsDir`, ascending. A folder that cannot be
    // read gives none and a reason in `error`.
    static std::vector<int> levelNumbers(const std::filesystem::path& levelsDir,
                                         std::string* error = nullptr);
};
