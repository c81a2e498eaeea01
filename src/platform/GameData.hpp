#pragma once

#include <filesystem>

// Where the game's own read-only data lives (level files, sound definitions): $FERROWIN_DATA when
// set, else the installed share/ferrowin next to the binary, else the source tree's data folder.
class GameData {
  public:
    // The folder above, looked up afresh (FERROWIN_DATA is read at every call); nothing is checked.
    static std::filesystem::path root();
    static std::filesystem::path levelsDir() { return root() / "levels"; }
    static std::filesystem::path file(const std::filesystem::path& relative) { return root() / relative; }
};
