#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "render/WindowPlacement.hpp"

// Where the game's window was left, kept between runs in window.json in the data folder:
//   { "x": 120, "y": 40, "width": 405, "height": 720 }
// A missing file means no saved place. A file that cannot be read, is not such an object or holds
// numbers out of range is reported (naming the file and the member) and counts as no saved place;
// the next save replaces it. Saving writes a new file and renames it over the old one, so a crash
// never leaves half a file.
class WindowPlaceFile {
  public:
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMaxCoordinate = 1'000'000;  // far beyond any desktop
    static constexpr int kMaxSide = 100'000;

    // The saved place; nullopt when there is none or it is unusable (then `problem` says why).
    static std::optional<WindowRect> load(const std::filesystem::path& file, std::string* problem = nullptr);
    // False with `error` naming the file when it cannot be written.
    static bool save(const std::filesystem::path& file, const WindowRect& place,
                     std::string* error = nullptr);
};
